// The picture text file: reader, layer renumbering and the XY-offset derivation.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "engine/core/color.h"
#include "engine/core/text_fields.h"
#include "picture/file_bytes.h"
#include "picture/picture_file.h"

namespace facet {

namespace {

// Hands out the lines of a text one by one, counting them for error messages.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : lines_(engine::SplitLines(text)) {}

    // number_ is both the index of the next line and the count of lines handed out, so after a
    // call number() gives the 1-based number of the line just returned. At the end it returns
    // nullopt and the count stays put.
    std::optional<std::string_view> Next() {
        if (static_cast<std::size_t>(number_) == lines_.size())
            return std::nullopt;
        return lines_[static_cast<std::size_t>(number_++)];
    }
    int number() const { return number_; }

  private:
    // Views, not copies: the text given to the constructor must outlive the reader and every line
    // it returns.
    std::vector<std::string_view> lines_;
    int number_ = 0;
};

// Where a line comes from, for error messages.
struct LineContext {
    std::string_view source;
    int line;

    // Builds messages of the form source:line: what, such as "pic.txt:3: empty line". It never
    // returns, so the parsers below need no fallback value after calling it.
    [[noreturn]] void Fail(std::string_view what) const {
        throw PictureFileError(fmt::format("{}:{}: {}", source, line, what));
    }
};

// std::from_chars accepts a leading minus but no plus, so one plus is dropped here: "+5" becomes
// "5". "+-5" and a lone "+" are left as they are and then fail to parse.
std::string_view WithoutPlus(std::string_view field) {
    if (field.size() > 1 && field[0] == '+' && field[1] != '-')
        field.remove_prefix(1);
    return field;
}

int32_t ParseInt(const LineContext& at, std::string_view field, size_t index,
                 std::string_view name) {
    const std::string_view digits = WithoutPlus(field);
    int32_t value = 0;
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end pointer is compared too: "12a" would otherwise read as 12. A value beyond int32_t comes
    // back as an error code. The message counts fields from 1, while index counts from 0.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size())
        at.Fail(fmt::format("field {} ({}): \"{}\" is not an integer", index + 1, name, field));
    return value;
}

float ParseFloat(const LineContext& at, std::string_view field, size_t index,
                 std::string_view name) {
    const std::string_view digits = WithoutPlus(field);
    float value = 0.0f;
    // The general format takes both "1.5" and "1.5e2", and does not depend on the locale.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                           std::chars_format::general);
    // Coordinates are decimal numbers; "inf" and "nan" would poison every later computation.
    if (ec != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value))
        at.Fail(fmt::format("field {} ({}): \"{}\" is not a number", index + 1, name, field));
    return value;
}

// A colour that does not parse is not an error: it leaves all channels 0.
engine::Color ParseColor(std::string_view field) {
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    // Parsed into a separate variable so that whatever a failed attempt leaves there cannot reach
    // the result.
    engine::Color parsed;
    if (engine::Color::TryParseHtml(field, parsed))
        color = parsed;
    return color;
}

std::vector<std::string_view> FieldsOf(const LineContext& at, std::string_view line, size_t needed,
                                       std::string_view layout) {
    if (line.empty())
        at.Fail("empty line");
    // Fields separated by single spaces; two spaces in a row make an empty field.
    std::vector<std::string_view> fields = engine::SplitFields(line, ' ');
    // Only a minimum: further fields are returned as well, and the callers ignore them. An empty
    // field counts, so a doubled space can pass this test and shift the later fields by one.
    if (fields.size() < needed)
        at.Fail(fmt::format("{} fields where {} are needed ({})", fields.size(), needed, layout));
    return fields;
}

constexpr std::string_view kHeaderLayout = "width height background";
constexpr std::string_view kTriangleLayout = "colour layer figure ax ay bx by cx cy";
constexpr size_t kHeaderFields = 3;
constexpr size_t kTriangleFields = 9;
constexpr size_t kLayerField = 1;

// Each distinct layer number becomes its rank, the smallest 0.
std::map<int32_t, int32_t> RankLayers(const std::set<int32_t>& layers) {
    std::map<int32_t, int32_t> ranks;
    int32_t rank = 0;
    // std::set iterates in ascending order without duplicates, so counting up gives the ranks:
    // layers -2, 5 and 9 become 0, 1 and 2.
    for (int32_t layer : layers)
        ranks.emplace(layer, rank++);
    return ranks;
}

std::string ReadTextFile(const std::filesystem::path& filePath) {
    const std::vector<uint8_t> bytes = ReadPictureFileBytes(filePath);
    return std::string(bytes.begin(), bytes.end());
}

// Widens a triangle over the edges it shares with triangles below it that come earlier in the
// file; flags are only ever set.
void DeriveXYOffsets(std::vector<PictureFileTriangle>& triangles) {
    // Compares each triangle with all those before it, so the work grows with the square of the
    // count. Every box must already have been computed by calcBB. Only the vertices, box and layer
    // of the earlier triangle are read, never its flags, so results do not build on each other.
    for (size_t i = 0; i < triangles.size(); ++i) {
        PictureFileTriangle cur = triangles[i];
        for (size_t j = 0; j < i; ++j) {
            const PictureFileTriangle& prev = triangles[j];
            // Rejects a pair before the up to nine side comparisons below. Triangles on the same
            // layer are skipped too, since only a strictly higher one is widened.
            if (!cur.bb.Intersects(prev.bb) || cur.z <= prev.z)
                continue;
            const auto sharesEdgeWithPrev = [&prev](facet::Vec2 v1, facet::Vec2 v2) {
                return PictureFile::checkSideWithSide(v1, v2, prev.a, prev.b) ||
                       PictureFile::checkSideWithSide(v1, v2, prev.b, prev.c) ||
                       PictureFile::checkSideWithSide(v1, v2, prev.a, prev.c);
            };
            // Flags belong to vertices, so a shared edge marks both its ends; sharing any two
            // edges marks all three vertices.
            if (sharesEdgeWithPrev(cur.a, cur.b))
                cur.offsetA = cur.offsetB = true;
            if (sharesEdgeWithPrev(cur.b, cur.c))
                cur.offsetB = cur.offsetC = true;
            if (sharesEdgeWithPrev(cur.a, cur.c))
                cur.offsetA = cur.offsetC = true;
        }
        triangles[i] = cur;
    }
}

}  // namespace

std::map<int32_t, int32_t> PictureFile::getLayerSubstitutionMap(
    const std::filesystem::path& filePath) {
    // The temporary string lives until the call returns, which is long enough: the map holds only
    // integers and no views into the text.
    return getLayerSubstitutionMapFromText(ReadTextFile(filePath), filePath.string());
}

std::map<int32_t, int32_t> PictureFile::getLayerSubstitutionMapFromText(std::string_view text,
                                                                        std::string_view source) {
    LineReader lines(text);
    // The result is ignored on purpose: an empty text has no header, the loop then ends at once
    // and the map comes back empty.
    lines.Next();  // the header
    std::set<int32_t> layers;
    while (const auto line = lines.Next()) {
        const LineContext at{source, lines.number()};
        // Asks for two fields only, colour and layer, so a line with missing or malformed
        // coordinates passes here although ParsePictureText rejects it. For a text that both
        // accept, the ranks are the same.
        const auto fields = FieldsOf(at, *line, kLayerField + 1, kTriangleLayout);
        layers.insert(ParseInt(at, fields[kLayerField], kLayerField, "layer"));
    }
    return RankLayers(layers);
}

PictureFile PictureFile::ParsePictureFile(const std::filesystem::path& filePath,
                                          bool enableXYOffsets) {
    return ParsePictureText(ReadTextFile(filePath), filePath.string(), enableXYOffsets);
}

// Works in two stages: lines are read with their layer numbers as written, then layers are
// renumbered and offsets derived once all triangles are known. The first malformed line throws, so
// a partly read picture is never returned.
PictureFile PictureFile::ParsePictureText(std::string_view text, std::string_view source,
                                          bool enableXYOffsets) {
    LineReader lines(text);
    PictureFile pic;
    const auto header = lines.Next();
    if (!header)
        throw PictureFileError(fmt::format("{}: empty file, no header line", source));
    {
        const LineContext at{source, lines.number()};
        const auto fields = FieldsOf(at, *header, kHeaderFields, kHeaderLayout);
        // Width and height must be written as whole numbers, although they are stored as floats:
        // "10.5" is an error.
        pic.Width = static_cast<float>(ParseInt(at, fields[0], 0, "width"));
        pic.Height = static_cast<float>(ParseInt(at, fields[1], 1, "height"));
        const engine::Color bg = ParseColor(fields[2]);
        pic.bgColorR = bg.r;
        pic.bgColorG = bg.g;
        pic.bgColorB = bg.b;
        pic.bgColorA = bg.a;
    }

    std::set<int32_t> layers;
    while (const auto line = lines.Next()) {
        const LineContext at{source, lines.number()};
        const auto f = FieldsOf(at, *line, kTriangleFields, kTriangleLayout);
        PictureFileTriangle t;
        const engine::Color color = ParseColor(f[0]);
        t.colorR = color.r;
        t.colorG = color.g;
        t.colorB = color.b;
        t.colorA = color.a;
        t.z = ParseInt(at, f[kLayerField], kLayerField, "layer");
        t.figureIndex = ParseInt(at, f[2], 2, "figure");
        t.a = {ParseFloat(at, f[3], 3, "ax"), ParseFloat(at, f[4], 4, "ay")};
        t.b = {ParseFloat(at, f[5], 5, "bx"), ParseFloat(at, f[6], 6, "by")};
        t.c = {ParseFloat(at, f[7], 7, "cx"), ParseFloat(at, f[8], 8, "cy")};
        // Has to come after all three vertices are set; DeriveXYOffsets relies on this box.
        t.calcBB();
        layers.insert(t.z);
        pic.triangles.push_back(t);
    }

    // A layer's rank depends on every other layer in the file, so it can only be settled after the
    // last line. Layers 10, 30, 10 become 0, 1, 0.
    const std::map<int32_t, int32_t> ranks = RankLayers(layers);
    for (PictureFileTriangle& t : pic.triangles)
        t.z = ranks.at(t.z);
    // Renumbering keeps the order of layers, so the above-or-below test gives the same answer on
    // ranks as on the numbers in the file. Without this step all offset flags stay false.
    if (enableXYOffsets)
        DeriveXYOffsets(pic.triangles);
    return pic;
}

}  // namespace facet
