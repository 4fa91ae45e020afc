/*
 * Paints stored triangle pictures with cairo, either one per image or many on a labelled grid.
 * Both entry points work out a surface size, let the same routine fit each picture into its box,
 * then hand the surface over to be written and released. Triangles are painted in stored order, so
 * later ones cover earlier ones.
 */
#include "render/picture_render.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace facet::art {

namespace {

// Draws the picture into the box (x, y, w, h), fitted and centred, y axis up: the picture's
// -Width/2..Width/2 by -Height/2..Height/2 fills the fitted part of the box.
void DrawPicture(cairo_t* cr, const PictureFile& p, double x, double y, double w, double h) {
    // Paired with the restore at the end, so the shift and flip do not leak into the next cell or
    // its label.
    cairo_save(cr);
    // The background covers the whole box, including the margins that fitting leaves.
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, p.bgColorR, p.bgColorG, p.bgColorB);
    cairo_fill(cr);
    const double pw = p.Width, ph = p.Height;
    // A picture without a positive size would divide by zero below; it shows its background only.
    if (pw > 0 && ph > 0) {
        // The smaller ratio lets both sides fit: 200 by 100 in a box of 50 by 50 gives 0.25, drawn
        // as 50 by 25.
        const double s = std::min(w / pw, h / ph);
        cairo_translate(cr, x + w / 2, y + h / 2);
        // From here on lengths are in picture units, so the line width is divided by s to come out
        // as 0.6 pixels at any scale.
        cairo_scale(cr, s, -s);
        // Hairline seams: a fill alone leaves anti-aliasing cracks between facets.
        cairo_set_line_width(cr, 0.6 / s);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const PictureFileTriangle& t : p.triangles) {
            cairo_move_to(cr, t.a.x, t.a.y);
            cairo_line_to(cr, t.b.x, t.b.y);
            cairo_line_to(cr, t.c.x, t.c.y);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, t.colorR, t.colorG, t.colorB, t.colorA);
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void Save(cairo_surface_t* surface, const std::filesystem::path& png) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
    // Released before the check so that a failed write does not leak it.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(png.string() + ": " + cairo_status_to_string(status));
    }
}

}  // namespace

void RenderPreview(const PictureFile& picture, int size, const std::filesystem::path& png) {
    const double pw = picture.Width, ph = picture.Height;
    const double aspect = ph > 0 ? pw / ph : 1.0;
    // The longer side gets the full size and the other follows, but never below one pixel: 400 by
    // 100 at size 256 gives 256 by 64.
    const int w = aspect >= 1 ? size : std::max(1, static_cast<int>(size * aspect));
    const int h = aspect >= 1 ? std::max(1, static_cast<int>(size / aspect)) : size;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    DrawPicture(cr, picture, 0, 0, w, h);
    cairo_destroy(cr);
    Save(surface, png);
}

void RenderSheet(const std::vector<SheetEntry>& entries, int cell, int columns,
                 const std::filesystem::path& png) {
    const int label = 14;
    const int pad = 4;
    // Rounds up so that a partly filled last row is counted: 10 entries in 4 columns give 3 rows.
    // columns must not be zero.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int w = columns * (cell + pad) + pad;
    const int h = rows * (cell + label + pad) + pad;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.21, 0.23);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9.5);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const double x = pad + col * (cell + pad);
        const double y = pad + row * (cell + label + pad);
        DrawPicture(cr, entries[i].picture, x, y, cell, cell);
        const std::string text = std::to_string(i) + " " + entries[i].name + " " +
                                 std::to_string(entries[i].picture.triangles.size());
        cairo_save(cr);
        // Clips the label to its strip so that a long name cannot run into the next cell; the
        // restore lifts the clip again.
        cairo_rectangle(cr, x, y + cell, cell, label);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, x + 1, y + cell + label - 3);
        cairo_show_text(cr, text.c_str());
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    Save(surface, png);
}

}  // namespace facet::art
