/*
 * Turns a shape's rings into triangles in stages: each ring is simplified and snapped to a grid,
 * its edges become constraints of one triangulation, and the regions between constraints are
 * classed as inside or outside by one test point each. Without a size bound the bare triangles are
 * returned. With one, an outline that crosses or nearly touches itself gets hashed grid points and
 * is classed again, while other outlines go through CGAL's refinement with seeds in the outside
 * regions. All three paths leave out triangles of negligible area.
 */
#include "mesh/shape_mesher.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cmath>
#include <cstdint>
#include <map>

#include "mesh/fill_rule.h"

namespace facet::art {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Delaunay_mesh_vertex_base_2<Kernel>;
using FaceBase = CGAL::Delaunay_mesh_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Outlines of art cross themselves now and then; these constraints may intersect.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Criteria = CGAL::Delaunay_mesh_size_criteria_2<Cdt>;
using CPoint = Kernel::Point_2;
using FaceHandle = Cdt::Face_handle;

// Projects p on the line through a and b and clamps the result to the segment, so beyond an end
// the distance is to that end. A segment of zero length keeps t at 0 and measures to a.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Handles the open span between first and last, whose ends the caller has already kept. The
// furthest point survives if it lies beyond tol and then splits the span in two. last may equal
// r.size(), which the modulo turns into point 0 for the span that closes the ring.
void Simplify(const Ring& r, size_t first, size_t last, double tol, std::vector<bool>& keep) {
    double worst = 0.0;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = SegmentDistance(r[i], r[first], r[last % r.size()]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tol) {
        keep[at] = true;
        Simplify(r, first, at, tol, keep);
        Simplify(r, at, last, tol, keep);
    }
}

Point Centroid(const FaceHandle& f) {
    const CPoint a = f->vertex(0)->point(), b = f->vertex(1)->point(), c = f->vertex(2)->point();
    return {(a.x() + b.x() + c.x()) / 3, (a.y() + b.y() + c.y()) / 3};
}

double Area(const FaceHandle& f) {
    const CPoint a = f->vertex(0)->point(), b = f->vertex(1)->point(), c = f->vertex(2)->point();
    return std::fabs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
}

// Regions bounded by constraints, each with the face that best represents it (the largest, so
// that a sliver at a crossing never decides inside or outside).
std::vector<FaceHandle> RegionRepresentatives(Cdt& cdt, std::map<FaceHandle, int>& region) {
    std::vector<FaceHandle> best;
    for (auto f : cdt.finite_face_handles()) {
        // The region map doubles as the visited set, so a face already reached from an earlier
        // start does not open a new region.
        if (region.contains(f)) {
            continue;
        }
        const int id = static_cast<int>(best.size());
        best.push_back(f);
        std::vector<FaceHandle> stack{f};
        // Faces are marked when pushed, not when popped, so none enters the stack twice.
        region[f] = id;
        while (!stack.empty()) {
            FaceHandle g = stack.back();
            stack.pop_back();
            if (Area(g) > Area(best[static_cast<size_t>(id)])) {
                best[static_cast<size_t>(id)] = g;
            }
            for (int i = 0; i < 3; ++i) {
                FaceHandle n = g->neighbor(i);
                // neighbor(i) and is_constrained(i) refer to the same edge, the one opposite
                // vertex i. The fill stops at constraints, which is what separates regions, and
                // never enters the infinite faces around the hull.
                if (!g->is_constrained(i) && !cdt.is_infinite(n) && !region.contains(n)) {
                    region[n] = id;
                    stack.push_back(n);
                }
            }
        }
    }
    return best;
}

// Interior points on a jittered triangular grid of the given spacing, kept clear of the outline.
// The jitter is a fixed hash of the grid cell, so the same shape always gets the same points.
std::vector<CPoint> SteinerPoints(const std::vector<Ring>& rings, FillRule rule, double spacing) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Ring& r : rings) {
        for (Point p : r) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    std::vector<CPoint> out;
    // Row height of equilateral triangles whose side is the spacing.
    const double rowStep = spacing * std::sqrt(3.0) / 2;
    const long rows = static_cast<long>((maxY - minY) / rowStep) + 1;
    const long cols = static_cast<long>((maxX - minX) / spacing) + 1;
    // Too fine a grid yields no points at all, and the caller goes on with the outline's own
    // triangles. A 100 by 100 box at spacing 0.2 has 578 rows and 501 columns, 289578 cells, and
    // is refused; at spacing 1 it has 116 by 101 and passes.
    if (rows * cols > 200000) {
        return out;
    }
    for (long j = 0; j <= rows; ++j) {
        for (long i = 0; i <= cols; ++i) {
            uint64_t h =
                static_cast<uint64_t>(j * 73856093L ^ i * 19349663L) * 0x9e3779b97f4a7c15ULL;
            // Ten bits of the hash become a value from -0.5 to 0.5. Scaled by 0.3 below, it moves
            // a point at most 0.15 of a step, so neighbours in a row stay at least 0.7 of the
            // spacing apart.
            const double jx = static_cast<double>((h >> 20) & 1023) / 1023.0 - 0.5;
            const double jy = static_cast<double>((h >> 40) & 1023) / 1023.0 - 0.5;
            const Point p{
                minX + (static_cast<double>(i) + (j % 2 ? 0.5 : 0.0) + 0.3 * jx) * spacing,
                minY + (static_cast<double>(j) + 0.3 * jy) * rowStep};
            if (!IsInside(rings, rule, p)) {
                continue;
            }
            bool clear = true;
            for (const Ring& r : rings) {
                for (size_t k = 0; clear && k < r.size(); ++k) {
                    // A point close to an edge would form a flat sliver with it, so it must keep
                    // 0.4 of the spacing away from every edge of every ring, holes included.
                    clear = SegmentDistance(p, r[k], r[(k + 1) % r.size()]) > 0.4 * spacing;
                }
            }
            if (clear) {
                out.emplace_back(p.x, p.y);
            }
        }
    }
    return out;
}

// Points on a fine binary grid, so that ends which meet in the art meet exactly here and
// near-duplicates from rounding merge.
Ring SnapRing(const Ring& ring) {
    // A power of two, so ordinary snapped coordinates are exact doubles and can be compared with
    // ==. Both 0.1 and 0.10003 round to 819/8192.
    constexpr double kGrid = 1.0 / 8192;
    Ring out;
    for (Point p : ring) {
        const Point q{std::round(p.x / kGrid) * kGrid, std::round(p.y / kGrid) * kGrid};
        if (out.empty() || !(q == out.back())) {
            out.push_back(q);
        }
    }
    // Rings close implicitly, so a last point equal to the first would add an edge of zero length
    // and be counted twice in MeshShape's vertex comparison.
    while (out.size() > 1 && out.front() == out.back()) {
        out.pop_back();
    }
    if (out.size() < 3 || std::fabs(SignedArea(out)) < 1e-9) {
        return {};
    }
    return out;
}

// A vertex almost on an outline edge it does not belong to: refinement splits towards such a
// spot without end, so the shape is better filled from a grid.
bool HasNearContact(const std::vector<Ring>& rings, double sizeBound) {
    // One hundredth of the size bound, but at least 0.001: a bound of 4 gives 0.04, a bound of
    // 0.05 gives 0.001.
    const double limit = std::max(1e-3, 0.01 * sizeBound);
    for (size_t a = 0; a < rings.size(); ++a) {
        for (size_t i = 0; i < rings[a].size(); ++i) {
            const Point p = rings[a][i];
            for (size_t b = 0; b < rings.size(); ++b) {
                const size_t n = rings[b].size();
                for (size_t k = 0; k < n; ++k) {
                    // A vertex is at distance zero from the two edges that end in it, so those are
                    // skipped. Vertices of different rings that coincide do count as contact.
                    if (a == b && (k == i || (k + 1) % n == i)) {
                        continue;
                    }
                    if (SegmentDistance(p, rings[b][k], rings[b][(k + 1) % n]) < limit) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace

Ring SimplifyRing(const Ring& ring, double tolerance) {
    // Three points are the least a ring can have, so there is nothing to drop.
    if (tolerance <= 0 || ring.size() < 4) {
        return ring;
    }
    // Split at the point furthest from the first, so the closed ring has two fixed ends.
    size_t far = 0;
    // Starting below zero makes the first candidate win even when it coincides with point 0, so
    // far is never 0.
    double farDist = -1;
    for (size_t i = 1; i < ring.size(); ++i) {
        const double d = std::hypot(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
        if (d > farDist) {
            farDist = d;
            far = i;
        }
    }
    std::vector<bool> keep(ring.size(), false);
    keep[0] = keep[far] = true;
    // The two chains share their ends: one runs from 0 to far, the other from far back to 0
    // through the index ring.size().
    Simplify(ring, 0, far, tolerance, keep);
    Simplify(ring, far, ring.size(), tolerance, keep);
    Ring out;
    for (size_t i = 0; i < ring.size(); ++i) {
        if (keep[i]) {
            out.push_back(ring[i]);
        }
    }
    if (out.size() < 3 || std::fabs(SignedArea(out)) < 1e-9) {
        return {};
    }
    return out;
}

std::vector<Facet> MeshShape(const Shape& shape, const MeshSettings& settings) {
    std::vector<Ring> rings;
    for (const Ring& r : shape.rings) {
        Ring s = SnapRing(SimplifyRing(r, settings.simplify));
        if (s.size() >= 3) {
            rings.push_back(std::move(s));
        }
    }
    Cdt cdt;
    // Compared later with the triangulation's vertex count: a crossing adds a vertex and
    // coinciding points merge. A bow tie of four points ends up with five vertices.
    size_t inputPoints = 0;
    for (const Ring& r : rings) {
        inputPoints += r.size();
        std::vector<CPoint> pts;
        pts.reserve(r.size());
        for (Point p : r) {
            pts.emplace_back(p.x, p.y);
        }
        cdt.insert_constraint(pts.begin(), pts.end(), true);
    }
    // With no rings left, or only collinear points, there are no faces to class.
    if (cdt.dimension() < 2) {
        return {};
    }
    std::map<FaceHandle, int> region;
    const std::vector<FaceHandle> reps = RegionRepresentatives(cdt, region);
    std::vector<bool> inside(reps.size());
    std::vector<CPoint> outsideSeeds;
    for (size_t i = 0; i < reps.size(); ++i) {
        // The centroid lies within its face and no outline edge runs through a face, so the
        // winding number there holds for the whole region.
        const Point c = Centroid(reps[i]);
        inside[i] = IsInside(rings, shape.rule, c);
        if (!inside[i]) {
            outsideSeeds.emplace_back(c.x, c.y);
        }
    }
    std::vector<Facet> out;
    auto emit = [&](const FaceHandle& f) {
        Facet t;
        for (int k = 0; k < 3; ++k) {
            const CPoint p = f->vertex(k)->point();
            t[static_cast<size_t>(k)] = {p.x(), p.y()};
        }
        out.push_back(t);
    };
    if (settings.sizeBound <= 0) {
        for (auto f : cdt.finite_face_handles()) {
            if (inside[static_cast<size_t>(region[f])] && Area(f) > 1e-12) {
                emit(f);
            }
        }
        return out;
    }
    if (cdt.number_of_vertices() != inputPoints || HasNearContact(rings, settings.sizeBound)) {
        // The outline crosses or touches itself: the rounded crossing points can lead the
        // refinement into configurations it does not survive, so such shapes get their inner
        // points from a grid instead (the triangulation stays constrained Delaunay).
        for (const CPoint& p : SteinerPoints(rings, shape.rule, settings.sizeBound)) {
            cdt.insert(p);
        }
        // Inserting points replaces faces, so the earlier region map and representatives no longer
        // describe this triangulation and both are built afresh.
        std::map<FaceHandle, int> regions;
        const std::vector<FaceHandle> parts = RegionRepresentatives(cdt, regions);
        std::vector<bool> in(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            in[i] = IsInside(rings, shape.rule, Centroid(parts[i]));
        }
        for (auto f : cdt.finite_face_handles()) {
            if (in[static_cast<size_t>(regions[f])] && Area(f) > 1e-12) {
                emit(f);
            }
        }
        return out;
    }
    // Seeds mark the outside regions, which the mesher leaves alone.
    CGAL::refine_Delaunay_mesh_2(cdt, outsideSeeds.begin(), outsideSeeds.end(),
                                 Criteria(0.125, settings.sizeBound), false);
    for (auto f : cdt.finite_face_handles()) {
        // Refinement has changed the faces too, so the mesher's own domain mark decides here
        // instead of the region map.
        if (f->is_in_domain() && Area(f) > 1e-12) {
            emit(f);
        }
    }
    return out;
}

}  // namespace facet::art
