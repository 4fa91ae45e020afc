/*
 * Makes interface images as PNG files in two ways: an SVG document is drawn by librsvg into a
 * padded square, and named shapes are built from cairo paths filled in layers, back to front. Both
 * start from a transparent surface, destroy the drawing context when done and pass the surface to
 * one saving helper, which also releases it. Failures become exceptions that begin with the output
 * path.
 */
#include "render/icon_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace facet::art {

namespace {

// Takes over the surface. It is destroyed before the status is examined, so a failed write
// releases it as well, and the caller must not use it afterwards.
void Save(cairo_surface_t* surface, const std::filesystem::path& png) {
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(png.string() + ": " + cairo_status_to_string(status));
    }
}

// Four quarter arcs, clockwise on screen from the top right corner; cairo joins each to the next
// with a straight edge. Angles grow towards positive y, which is down here, so -q points up. The
// new sub-path keeps a line from being drawn from an earlier current point.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double q = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -q, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, q);
    cairo_arc(cr, x + r, y + h - r, r, q, 2 * q);
    cairo_arc(cr, x + r, y + r, r, 2 * q, 3 * q);
    cairo_close_path(cr);
}

void Colour(cairo_t* cr, Rgba c, double lighten = 0) {
    // Positive values mix a channel towards white and negative ones scale it towards black,
    // leaving alpha alone: 0.6 becomes 0.72 at 0.3 and 0.45 at -0.25.
    auto l = [&](double v) { return lighten >= 0 ? v + (1 - v) * lighten : v * (1 + lighten); };
    cairo_set_source_rgba(cr, l(c.r), l(c.g), l(c.b), c.a);
}

// The radius is half the inset track's height, which makes the ends half circles, and the knob is
// centred on one of them. At 80 by 40 the radius is 18, the knob's is 15, and its centre is at x
// 60 when on and 20 when off. The off state ignores the colour.
void Switch(cairo_t* cr, int w, int h, Rgba c, bool on) {
    const double r = h / 2.0 - 2;
    RoundedRect(cr, 2, 2, w - 4, h - 4, r);
    Colour(cr, on ? c : Rgba{0.72, 0.74, 0.77, 1});
    cairo_fill(cr);
    const double knobX = on ? w - 2 - r : 2 + r;
    cairo_arc(cr, knobX, h / 2.0, r - 3, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace

void RasteriseSvg(const std::string& svg, int size, int padding, const std::filesystem::path& png) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        // The message is copied first because clearing the error frees it.
        const std::string why = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error(png.string() + ": the art does not load (" + why + ")");
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // A size of 64 with padding 4 leaves a square of 56 pixels at (4, 4).
    const RsvgRectangle viewport{static_cast<double>(padding), static_cast<double>(padding),
                                 static_cast<double>(size - 2 * padding),
                                 static_cast<double>(size - 2 * padding)};
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Neither object is needed after rendering, so both are released before the result is examined
    // and the failure path has only the surface left to free.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        const std::string why = error ? error->message : "unknown error";
        g_clear_error(&error);
        cairo_surface_destroy(surface);
        throw std::runtime_error(png.string() + ": the art does not render (" + why + ")");
    }
    Save(surface, png);
}

void DrawShape(const std::string& shape, int width, int height, Rgba colour,
               const std::filesystem::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const double w = width, h = height;
    const double tau = 2 * std::numbers::pi;
    if (shape == "panel" || shape == "button") {
        // Corners of a quarter of the short side: a nine-slice border of that size stretches
        // the middle without bending the corners, so every detail either runs the whole length
        // of an edge or stays inside the border.
        const double r = std::min(w, h) / 4;
        // The button's face gives up this height so that the darker layer shows below it. At
        // height 100 the dark layer runs from y 9 to 99 and the face from 1 to 91.
        const double shadow = shape == "button" ? h * 0.08 : 0;
        RoundedRect(cr, 1, 1 + shadow, w - 2, h - 2 - shadow, r);
        Colour(cr, colour, -0.25);
        cairo_fill(cr);
        if (shape == "panel") {
            // A thin darker rim keeps a light plate apart from a light background.
            RoundedRect(cr, 1, 1, w - 2, h - 2, r);
            Colour(cr, colour, -0.12);
            cairo_fill(cr);
            // Two pixels further in than the rim, with a radius smaller by the same two, so the
            // corner arcs share their centres and the rim keeps an even width.
            RoundedRect(cr, 3, 3, w - 6, h - 6, r - 2);
            Colour(cr, colour);
            cairo_fill(cr);
        } else {
            RoundedRect(cr, 1, 1, w - 2, h - 2 - shadow, r);
            Colour(cr, colour);
            cairo_fill(cr);
            // The gloss: a soft line along the top, inside the top border.
            const double gloss = r * 0.55;
            // For a 200 by 80 button r is 20, so the line runs from y 4.4 to 15.4 and stays within
            // the 20 pixel border.
            RoundedRect(cr, r * 0.42, r * 0.22, w - r * 0.84, gloss, gloss / 2);
            Colour(cr, colour, 0.3);
            cairo_fill(cr);
        }
    } else if (shape == "switch_on" || shape == "switch_off") {
        Switch(cr, width, height, colour, shape == "switch_on");
    } else if (shape == "swatch") {
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 2, 0, tau);
        Colour(cr, colour, -0.3);
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 6, 0, tau);
        Colour(cr, colour);
        cairo_fill(cr);
        cairo_arc(cr, w * 0.38, h * 0.36, std::min(w, h) * 0.12, 0, tau);
        Colour(cr, colour, 0.45);
        cairo_fill(cr);
    } else if (shape == "rainbow_swatch") {
        const Rgba bands[] = {{0.91, 0.26, 0.27, 1}, {0.98, 0.6, 0.2, 1}, {0.99, 0.85, 0.3, 1},
                              {0.4, 0.74, 0.35, 1},  {0.3, 0.6, 0.9, 1},  {0.55, 0.4, 0.85, 1}};
        const double r = std::min(w, h) / 2 - 2;
        for (int i = 0; i < 6; ++i) {
            // Starting at the centre makes each sixth a wedge rather than a segment cut off by its
            // chord.
            cairo_move_to(cr, w / 2, h / 2);
            cairo_arc(cr, w / 2, h / 2, r, tau * i / 6, tau * (i + 1) / 6);
            cairo_close_path(cr);
            Colour(cr, bands[i]);
            cairo_fill(cr);
        }
        cairo_arc(cr, w / 2, h / 2, r * 0.3, 0, tau);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    } else if (shape == "no_pigment") {
        // The outline's width is 0.16 of r and half of it falls outside the circle, which the
        // margin of 4 has to hold: at 100 pixels r is 46 and the stroke reaches 49.68 of the
        // available 50.
        const double r = std::min(w, h) / 2 - 4;
        cairo_arc(cr, w / 2, h / 2, r, 0, tau);
        cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
        // Keeps the circle as the current path, so the stroke below can outline it.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, r * 0.16);
        Colour(cr, colour);
        cairo_stroke(cr);
        // 0.7 of r along both axes is about 0.99 of r along the diagonal, so the slash ends on the
        // ring.
        cairo_move_to(cr, w / 2 - r * 0.7, h / 2 + r * 0.7);
        cairo_line_to(cr, w / 2 + r * 0.7, h / 2 - r * 0.7);
        cairo_stroke(cr);
    } else {
        // Nothing else releases these once the exception leaves the function.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw std::runtime_error(png.string() + ": unknown shape \"" + shape + "\"");
    }
    cairo_destroy(cr);
    Save(surface, png);
}

}  // namespace facet::art
