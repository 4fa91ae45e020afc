#include "art/facetiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/shading.h"
#include "mesh/fill_rule.h"
#include "mesh/shape_mesher.h"

namespace facet::art {

namespace {

// Rough filled area: rings may wind either way (mirrored halves of one path do), so each counts
// by its size; holes make it an overestimate, which is all the sizing here needs.
double ShapeArea(const Shape& s) {
    double sum = 0;
    for (const Ring& r : s.rings) {
        sum += std::fabs(SignedArea(r));
    }
    return sum;
}

void ToHsv(Rgba c, double& h, double& s, double& v) {
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    s = mx > 0 ? (mx - mn) / mx : 0;
    if (mx - mn < 1e-9) {
        h = 0;
        return;
    }
    if (mx == c.r) {
        h = std::fmod((c.g - c.b) / (mx - mn) + 6, 6);
    } else if (mx == c.g) {
        h = (c.b - c.r) / (mx - mn) + 2;
    } else {
        h = (c.r - c.g) / (mx - mn) + 4;
    }
    h /= 6;
}

Rgba FromHsv(double h, double s, double v) {
    const double hh = std::fmod(h, 1.0) * 6;
    const int i = static_cast<int>(hh);
    const double f = hh - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

struct Meshed {
    std::vector<std::vector<Facet>> perShape;
    size_t total = 0;
};

Meshed MeshAll(const std::vector<const Shape*>& shapes, const MeshSettings& m) {
    Meshed out;
    for (const Shape* s : shapes) {
        out.perShape.push_back(MeshShape(*s, m));
        out.total += out.perShape.back().size();
    }
    return out;
}

// The game frames a finished picture on its origin and spins it about that point, so the drawn
// part, not the art's frame, must sit centred there: some art stands at the foot of its frame.
void CentreOnOrigin(FacetedPicture& pic) {
    if (pic.triangles.empty()) {
        return;
    }
    Point lo = pic.triangles.front().v[0], hi = lo;
    for (const PictureTriangle& t : pic.triangles) {
        for (const Point& v : t.v) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
    }
    const Point mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    for (PictureTriangle& t : pic.triangles) {
        for (Point& v : t.v) {
            v = {v.x - mid.x, v.y - mid.y};
        }
    }
}

}  // namespace

Rgba ChooseBackground(const SvgArt& art) {
    double x = 0, y = 0, weight = 0, total = 0, light = 0;
    for (const Shape& s : art.shapes) {
        double h, sat, v;
        ToHsv(s.colour, h, sat, v);
        const double area = ShapeArea(s);
        const double w = area * sat * v;
        x += w * std::cos(2 * std::numbers::pi * h);
        y += w * std::sin(2 * std::numbers::pi * h);
        weight += w;
        total += area;
        light += area * (0.3 * s.colour.r + 0.59 * s.colour.g + 0.11 * s.colour.b);
    }
    // Pale art (white, silver) would vanish on a pale ground: give it a deeper one.
    const bool paleArt = total > 0 && light / total > 0.72;
    if (total <= 0 || weight < 0.15 * total || std::hypot(x, y) < 1e-9) {
        return paleArt ? Rgba{0.62, 0.69, 0.76, 1} : Rgba{0.93, 0.93, 0.94, 1};
    }
    double hue = std::atan2(y, x) / (2 * std::numbers::pi);
    if (hue < 0) {
        hue += 1;
    }
    return paleArt ? FromHsv(hue, 0.35, 0.78) : FromHsv(hue, 0.14, 0.97);
}

FacetiseResult Facetise(std::string_view svgText, std::string_view name,
                        const FacetiseSettings& settings) {
    const int target = std::max(settings.targetTriangles, 2);
    // A first read fixes the scale of a facet; the art is then read again with a curve
    // tolerance that suits facets of that size.
    const SvgArt rough = ReadSvg(svgText, 0.05);
    double area = 0;
    for (const Shape& s : rough.shapes) {
        area += ShapeArea(s);
    }
    const double facetEdge = std::sqrt(4 * std::max(area, 1e-6) / (std::sqrt(3.0) * target));
    const double tolerance = std::clamp(0.05 * facetEdge, 0.01, 0.5);
    const SvgArt art = ReadSvg(svgText, tolerance);

    FacetiseResult result;
    std::vector<const Shape*> kept;
    for (const Shape& s : art.shapes) {
        if (ShapeArea(s) >= 0.06 * facetEdge * facetEdge) {
            kept.push_back(&s);
        } else {
            ++result.shapesDropped;
        }
    }
    result.shapesKept = static_cast<int>(kept.size());

    MeshSettings mesh{0.0, tolerance};
    Meshed best = MeshAll(kept, mesh);
    // Too many even without refinement: coarsen the outlines instead.
    for (int i = 0; i < 8 && best.total > static_cast<size_t>(target) * 5 / 4; ++i) {
        mesh.simplify *= 1.6;
        best = MeshAll(kept, mesh);
    }
    if (best.total < static_cast<size_t>(target)) {
        // Fewer triangles as the size bound grows; search it on a log scale.
        double lo = std::log(facetEdge * 0.2), hi = std::log(facetEdge * 6);
        Meshed bestRefined;
        long bestGap = -1;
        for (int i = 0; i < 14; ++i) {
            const double mid = (lo + hi) / 2;
            Meshed m = MeshAll(kept, MeshSettings{std::exp(mid), mesh.simplify});
            const long gap = std::labs(static_cast<long>(m.total) - target);
            if (bestGap < 0 || gap < bestGap) {
                bestGap = gap;
                bestRefined = std::move(m);
            }
            if (bestRefined.total == static_cast<size_t>(target) || hi - lo < 0.01) {
                break;
            }
            if (static_cast<long>(m.total) > target) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        const long bareGap = std::labs(static_cast<long>(best.total) - target);
        if (bestGap >= 0 && bestGap < bareGap) {
            best = std::move(bestRefined);
        }
    }

    const ViewBox& vb = art.viewBox;
    const double scale = settings.pictureSize / std::max(vb.width, vb.height);
    FacetedPicture& pic = result.picture;
    pic.width = static_cast<int>(std::lround(vb.width * scale));
    pic.height = static_cast<int>(std::lround(vb.height * scale));
    pic.background = ChooseBackground(art);
    const Shading shading(name);
    uint64_t index = 0;
    for (size_t s = 0; s < kept.size(); ++s) {
        std::vector<Facet>& facets = best.perShape[s];
        // Top to bottom, then left to right: a stable order whatever the mesher's internals.
        auto key = [](const Facet& f) {
            return std::pair{(f[0].y + f[1].y + f[2].y) / 3, (f[0].x + f[1].x + f[2].x) / 3};
        };
        std::sort(facets.begin(), facets.end(),
                  [&](const Facet& a, const Facet& b) { return key(a) < key(b); });
        for (const Facet& f : facets) {
            PictureTriangle t;
            for (size_t k = 0; k < 3; ++k) {
                t.v[k] = {(f[k].x - vb.x) * scale, (vb.height - (f[k].y - vb.y)) * scale};
            }
            const double cross = (t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[0].y) -
                                 (t.v[2].x - t.v[0].x) * (t.v[1].y - t.v[0].y);
            if (cross < 0) {
                std::swap(t.v[1], t.v[2]);
            }
            const auto [cy, cx] = key(f);
            t.colour = shading.Shade(kept[s]->colour, (cx - vb.x) / vb.width,
                                     (cy - vb.y) / vb.height, index++);
            t.layer = static_cast<int>(s);
            t.figure = static_cast<int>(s);
            pic.triangles.push_back(t);
        }
    }
    CentreOnOrigin(pic);
    return result;
}

}  // namespace facet::art
