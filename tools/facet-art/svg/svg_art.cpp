/*
 * Reads an SVG document into flat-coloured shapes by walking its element tree. ReadSvg parses the
 * XML and gives it to a Reader, which first indexes all ids, then settles the view box, then
 * descends from the root. At each drawn element Inherit combines the parent's Style with the
 * element's attributes; containers pass the result on, while drawing elements turn their geometry
 * into rings and end in Emit, which appends to the shared art_. Because the walk follows document
 * order, so does the paint order. Unsupported features throw SvgError and end the read.
 */
#include "svg/svg_art.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "svg/number_scanner.h"
#include "svg/svg_error.h"

namespace facet::art {

namespace {

using tinyxml2::XMLElement;

// Presentation state inherited down the tree.
struct Style {
    Affine transform;
    std::optional<Rgba> fill = Rgba{0, 0, 0, 1};  // SVG's initial fill is black
    double opacity = 1.0;
    // A nested fill-opacity replaces this value, whereas nested opacity values multiply: 0.5
    // inside 0.5 gives 0.25 for opacity but stays 0.5 here.
    double fillOpacity = 1.0;
    FillRule rule = FillRule::NonZero;
};

// The whole text must be one number, so a value with a unit such as "10px" is refused rather than
// cut to 10.
double ParseNumber(const char* text, const char* what) {
    NumberScanner in(text);
    auto v = in.Number();
    if (!v || !in.AtEnd()) {
        throw SvgError(std::string("unreadable ") + what + " \"" + text + "\"");
    }
    return *v;
}

double NumberAttr(const XMLElement& e, const char* name, double fallback) {
    const char* v = e.Attribute(name);
    return v ? ParseNumber(v, name) : fallback;
}

// The presentation attributes of one element, also accepted in a simple style="k:v;..." list.
std::map<std::string, std::string> Presentation(const XMLElement& e) {
    std::map<std::string, std::string> out;
    for (const auto* a = e.FirstAttribute(); a; a = a->Next()) {
        out[a->Name()] = a->Value();
    }
    // Style entries are written over the plain attributes, so fill="red" with style="fill:blue"
    // yields blue. The view s stays valid while new keys are added, since a std::map does not move
    // its existing entries.
    if (auto it = out.find("style"); it != out.end()) {
        std::string_view s = it->second;
        while (!s.empty()) {
            const size_t semi = s.find(';');
            std::string_view item = s.substr(0, semi);
            const size_t colon = item.find(':');
            if (colon != std::string_view::npos) {
                auto trim = [](std::string_view t) {
                    while (!t.empty() && t.front() == ' ')
                        t.remove_prefix(1);
                    while (!t.empty() && t.back() == ' ')
                        t.remove_suffix(1);
                    return std::string(t);
                };
                out[trim(item.substr(0, colon))] = trim(item.substr(colon + 1));
            }
            s = semi == std::string_view::npos ? std::string_view{} : s.substr(semi + 1);
        }
    }
    return out;
}

// Good for one Read only: the result is moved out of art_, and ids_ keeps pointers into the
// document, which must outlive the call.
class Reader {
  public:
    explicit Reader(double tolerance) : tolerance_(tolerance) {}

    SvgArt Read(const tinyxml2::XMLDocument& doc) {
        const XMLElement* root = doc.RootElement();
        if (!root || std::string_view(root->Name()) != "svg") {
            throw SvgError("the document has no svg element");
        }
        // Must come before the walk, because a use element may refer to an id that appears later
        // in the document.
        CollectIds(*root);
        if (const char* vb = root->Attribute("viewBox")) {
            NumberScanner in(vb);
            double v[4]{};
            for (double& x : v) {
                auto n = in.Number();
                if (!n) {
                    throw SvgError(std::string("unreadable viewBox \"") + vb + "\"");
                }
                x = *n;
            }
            art_.viewBox = {v[0], v[1], v[2], v[3]};
        } else {
            art_.viewBox = {0, 0, NumberAttr(*root, "width", 0), NumberAttr(*root, "height", 0)};
        }
        // Also catches a root with neither viewBox nor width and height, since those fall back to
        // 0.
        if (art_.viewBox.width <= 0 || art_.viewBox.height <= 0) {
            throw SvgError("the svg element has no positive size");
        }
        Children(*root, Style{});
        return std::move(art_);
    }

  private:
    void CollectIds(const XMLElement& e) {
        if (const char* id = e.Attribute("id")) {
            // With duplicate ids the last one in document order wins. Elements inside defs are
            // indexed too, which makes them reachable from Use although Element skips defs.
            ids_[id] = &e;
        }
        for (const XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
            CollectIds(*c);
        }
    }

    void Children(const XMLElement& e, const Style& style) {
        for (const XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
            Element(*c, style);
        }
    }

    Style Inherit(const XMLElement& e, const Style& parent) {
        Style s = parent;
        const auto attrs = Presentation(e);
        auto get = [&](const char* name) -> const std::string* {
            auto it = attrs.find(name);
            return it == attrs.end() ? nullptr : &it->second;
        };
        if (get("clip-path") || get("mask") || get("filter")) {
            throw SvgError(std::string("<") + e.Name() + "> uses clipping, masks or filters");
        }
        // Presentation has already merged the style list, so a stroke set there is refused as
        // well.
        if (const auto* stroke = get("stroke"); stroke && *stroke != "none") {
            throw SvgError(std::string("<") + e.Name() + "> has a stroke");
        }
        if (const auto* t = get("transform")) {
            // The parent's transform stays on the left, so the element's own transform acts inside
            // the parent's coordinate system.
            s.transform = s.transform * ParseTransform(*t);
        }
        if (const auto* f = get("fill")) {
            if (f->starts_with("url(")) {
                throw SvgError(std::string("<") + e.Name() + "> is filled with a paint server");
            }
            // For "inherit" the copy of the parent's fill is left as it is; "none" comes back as
            // an empty optional and switches filling off for the subtree until a descendant sets a
            // colour.
            if (*f != "inherit") {
                s.fill = ParseSvgColour(*f);
            }
        }
        if (const auto* o = get("opacity")) {
            s.opacity *= ParseNumber(o->c_str(), "opacity");
        }
        if (const auto* o = get("fill-opacity")) {
            s.fillOpacity = ParseNumber(o->c_str(), "fill-opacity");
        }
        if (const auto* r = get("fill-rule")) {
            if (*r == "evenodd") {
                s.rule = FillRule::EvenOdd;
            } else if (*r == "nonzero") {
                s.rule = FillRule::NonZero;
            } else {
                throw SvgError("unknown fill-rule \"" + *r + "\"");
            }
        }
        return s;
    }

    void Element(const XMLElement& e, const Style& parent) {
        const std::string name = e.Name();
        static const std::set<std::string> kSkipped{"defs",     "title",    "desc",
                                                    "metadata", "clipPath", "symbol"};
        // Skipped and hidden elements return before Inherit runs, so unsupported features inside
        // them do not stop the conversion.
        if (kSkipped.contains(name)) {
            return;
        }
        const char* display = e.Attribute("display");
        if (display && std::string_view(display) == "none") {
            return;
        }
        const Style s = Inherit(e, parent);
        if (name == "g") {
            Children(e, s);
        } else if (name == "use") {
            Use(e, s);
        } else if (name == "path") {
            const char* d = e.Attribute("d");
            Emit(s, d ? FlattenPathData(d, s.transform, tolerance_) : std::vector<Ring>{});
        } else if (name == "circle") {
            const double r = NumberAttr(e, "r", 0);
            Ellipse(e, s, r, r);
        } else if (name == "ellipse") {
            Ellipse(e, s, NumberAttr(e, "rx", 0), NumberAttr(e, "ry", 0));
        } else if (name == "rect") {
            Rect(e, s);
        } else if (name == "polygon" || name == "polyline") {
            Polygon(e, s);
        } else {
            throw SvgError("unsupported element <" + name + ">");
        }
    }

    void Use(const XMLElement& e, Style s) {
        const char* href = e.Attribute("href");
        if (!href) {
            href = e.Attribute("xlink:href");
        }
        if (!href || href[0] != '#' || !ids_.contains(href + 1)) {
            throw SvgError(std::string("<use> refers to nothing we know: ") +
                           (href ? href : "(no href)"));
        }
        // Each nested use adds one level, and a cycle would recurse without end. The limit is on
        // depth alone, so a chain of 17 distinct uses throws too.
        if (++useDepth_ > 16) {
            throw SvgError("<use> refers to itself");
        }
        // Inherit has already applied the element's own transform attribute; x and y are a further
        // shift inside it.
        s.transform = s.transform * Affine::Translate(NumberAttr(e, "x", 0), NumberAttr(e, "y", 0));
        const XMLElement& target = *ids_.at(href + 1);
        // Element skips symbols so that they draw nothing where they are defined, so their
        // children are visited directly here.
        if (std::string_view(target.Name()) == "symbol") {
            Children(target, Inherit(target, s));
        } else {
            Element(target, s);
        }
        --useDepth_;
    }

    void Ellipse(const XMLElement& e, const Style& s, double rx, double ry) {
        if (rx <= 0 || ry <= 0) {
            return;
        }
        Emit(s, {FlattenEllipse(NumberAttr(e, "cx", 0), NumberAttr(e, "cy", 0), rx, ry, s.transform,
                                tolerance_)});
    }

    void Rect(const XMLElement& e, const Style& s) {
        const double x = NumberAttr(e, "x", 0), y = NumberAttr(e, "y", 0);
        const double w = NumberAttr(e, "width", 0), h = NumberAttr(e, "height", 0);
        if (w <= 0 || h <= 0) {
            return;
        }
        // -1 marks a missing radius, which takes the value of the other; if both are missing they
        // end up 0 and the corners are sharp. For a 10 by 20 rect with only rx = 8, ry becomes 8,
        // then rx is limited to 5 and ry stays 8.
        double rx = NumberAttr(e, "rx", -1), ry = NumberAttr(e, "ry", -1);
        if (rx < 0)
            rx = ry;
        if (ry < 0)
            ry = rx;
        rx = std::min(std::max(rx, 0.0), w / 2);
        ry = std::min(std::max(ry, 0.0), h / 2);
        char d[512];
        if (rx > 0 && ry > 0) {
            // Starts after the top left corner and runs clockwise on screen, one arc per corner.
            // At most 16 characters for each of 22 numbers plus 47 literal ones make 399, which
            // fits the buffer.
            std::snprintf(d, sizeof d,
                          "M%.9g %.9gh%.9ga%.9g %.9g 0 0 1 %.9g %.9gv%.9ga%.9g %.9g 0 0 1 %.9g "
                          "%.9gh%.9ga%.9g %.9g 0 0 1 %.9g %.9gv%.9ga%.9g %.9g 0 0 1 %.9g %.9gz",
                          x + rx, y, w - 2 * rx, rx, ry, rx, ry, h - 2 * ry, rx, ry, -rx, ry,
                          -(w - 2 * rx), rx, ry, -rx, -ry, -(h - 2 * ry), rx, ry, rx, -ry);
        } else {
            std::snprintf(d, sizeof d, "M%.9g %.9gh%.9gv%.9gh%.9gz", x, y, w, h, -w);
        }
        Emit(s, FlattenPathData(d, s.transform, tolerance_));
    }

    void Polygon(const XMLElement& e, const Style& s) {
        const char* points = e.Attribute("points");
        NumberScanner in(points ? points : "");
        Ring ring;
        while (auto x = in.Number()) {
            auto y = in.Number();
            if (!y) {
                throw SvgError(std::string("odd number of coordinates in <") + e.Name() + ">");
            }
            ring.push_back(s.transform.Apply({*x, *y}));
        }
        // The loop ends both at the end of the text and at something that is no number; only this
        // check tells them apart. A missing points attribute passes it and gives an empty ring,
        // which Emit drops.
        if (!in.AtEnd()) {
            throw SvgError(std::string("unreadable points of <") + e.Name() + ">");
        }
        Emit(s, {ring});
    }

    // Callers build the rings first, so faulty geometry throws even when nothing would be painted.
    // All rings of one element stay in one shape, because the fill rule needs them together to
    // leave holes. Opacity 0.5 and fill-opacity 0.8 on an opaque colour give alpha 0.4.
    void Emit(const Style& s, std::vector<Ring> rings) {
        if (!s.fill) {
            return;
        }
        std::erase_if(rings, [](const Ring& r) { return r.size() < 3; });
        const double alpha = s.fill->a * s.opacity * s.fillOpacity;
        if (rings.empty() || alpha <= 0.0) {
            return;
        }
        Rgba c = *s.fill;
        c.a = std::min(alpha, 1.0);
        art_.shapes.push_back(Shape{std::move(rings), c, s.rule});
    }

    double tolerance_;
    SvgArt art_;
    std::map<std::string, const XMLElement*, std::less<>> ids_;
    int useDepth_ = 0;
};

}  // namespace

SvgArt ReadSvg(std::string_view text, double tolerance) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        throw SvgError(std::string("not well-formed XML: ") + doc.ErrorStr());
    }
    return Reader(tolerance).Read(doc);
}

}  // namespace facet::art
