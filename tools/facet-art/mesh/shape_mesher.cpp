#include "mesh/shape_mesher.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cmath>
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

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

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
        if (region.contains(f)) {
            continue;
        }
        const int id = static_cast<int>(best.size());
        best.push_back(f);
        std::vector<FaceHandle> stack{f};
        region[f] = id;
        while (!stack.empty()) {
            FaceHandle g = stack.back();
            stack.pop_back();
            if (Area(g) > Area(best[static_cast<size_t>(id)])) {
                best[static_cast<size_t>(id)] = g;
            }
            for (int i = 0; i < 3; ++i) {
                FaceHandle n = g->neighbor(i);
                if (!g->is_constrained(i) && !cdt.is_infinite(n) && !region.contains(n)) {
                    region[n] = id;
                    stack.push_back(n);
                }
            }
        }
    }
    return best;
}

}  // namespace

Ring SimplifyRing(const Ring& ring, double tolerance) {
    if (tolerance <= 0 || ring.size() < 4) {
        return ring;
    }
    // Split at the point furthest from the first, so the closed ring has two fixed ends.
    size_t far = 0;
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
        Ring s = SimplifyRing(r, settings.simplify);
        if (s.size() >= 3) {
            rings.push_back(std::move(s));
        }
    }
    Cdt cdt;
    for (const Ring& r : rings) {
        std::vector<CPoint> pts;
        pts.reserve(r.size());
        for (Point p : r) {
            pts.emplace_back(p.x, p.y);
        }
        cdt.insert_constraint(pts.begin(), pts.end(), true);
    }
    if (cdt.dimension() < 2) {
        return {};
    }
    std::map<FaceHandle, int> region;
    const std::vector<FaceHandle> reps = RegionRepresentatives(cdt, region);
    std::vector<bool> inside(reps.size());
    std::vector<CPoint> outsideSeeds;
    for (size_t i = 0; i < reps.size(); ++i) {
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
    // Seeds mark the outside regions, which the mesher leaves alone.
    CGAL::refine_Delaunay_mesh_2(cdt, outsideSeeds.begin(), outsideSeeds.end(),
                                 Criteria(0.125, settings.sizeBound), false);
    for (auto f : cdt.finite_face_handles()) {
        if (f->is_in_domain() && Area(f) > 1e-12) {
            emit(f);
        }
    }
    return out;
}

}  // namespace facet::art
