#include "art/binary_step.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/color.h"

namespace facet::art {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error(file.string() + ": " + why);
}

struct Pt {
    float x, y;
};

float SegmentDistance(Pt p, Pt a, Pt b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

float LineDistance(Pt p, Pt a, Pt b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (len <= 0) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    return std::fabs(dx * (a.y - p.y) - dy * (a.x - p.x)) / len;
}

bool SharesSide(Pt c1, Pt c2, Pt p1, Pt p2) {
    return (SegmentDistance(c1, p1, p2) < 1 && LineDistance(c2, p1, p2) < 1) ||
           (SegmentDistance(c2, p1, p2) < 1 && LineDistance(c1, p1, p2) < 1);
}

struct Box {
    float minX, maxX, minY, maxY;
};

Box BoxOf(const StoredTriangle& t) {
    // Centred on the centroid with the vertex spread as its size, as the game derives it.
    const float cx = (t.ax + t.bx + t.cx) / 3, cy = (t.ay + t.by + t.cy) / 3;
    const float w =
        std::max({std::fabs(t.ax - t.bx), std::fabs(t.ax - t.cx), std::fabs(t.bx - t.cx)});
    const float h =
        std::max({std::fabs(t.ay - t.by), std::fabs(t.ay - t.cy), std::fabs(t.by - t.cy)});
    return {cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2};
}

void DeriveOffsets(std::vector<StoredTriangle>& tris) {
    std::vector<Box> boxes;
    for (const auto& t : tris) {
        boxes.push_back(BoxOf(t));
    }
    for (size_t i = 0; i < tris.size(); ++i) {
        StoredTriangle& a = tris[i];
        const Pt A{a.ax, a.ay}, B{a.bx, a.by}, C{a.cx, a.cy};
        for (size_t j = 0; j < i; ++j) {
            const StoredTriangle& p = tris[j];
            const Box& bi = boxes[i];
            const Box& bj = boxes[j];
            if (a.layer <= p.layer || bi.maxX < bj.minX || bj.maxX < bi.minX || bi.maxY < bj.minY ||
                bj.maxY < bi.minY) {
                continue;
            }
            const Pt P{p.ax, p.ay}, Q{p.bx, p.by}, R{p.cx, p.cy};
            auto any = [&](Pt u, Pt v) {
                return SharesSide(u, v, P, Q) || SharesSide(u, v, Q, R) || SharesSide(u, v, P, R);
            };
            if (any(A, B))
                a.offsetA = a.offsetB = true;
            if (any(B, C))
                a.offsetB = a.offsetC = true;
            if (any(A, C))
                a.offsetA = a.offsetC = true;
        }
    }
}

uint8_t ChannelByte(float c) {
    return static_cast<uint8_t>(static_cast<int32_t>(c * 255.0f) & 0xff);
}

template <typename T>
void Put(std::string& out, T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

template <typename T>
T Get(const std::string& in, size_t& at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof(T));
    at += sizeof(T);
    return v;
}

}  // namespace

void TextToBinaryPicture(const std::filesystem::path& textFile, bool enableXYOffsets,
                         const std::filesystem::path& binaryFile) {
    std::ifstream in(textFile, std::ios::binary);
    if (!in) {
        Fail(textFile, "cannot be opened");
    }
    std::string line;
    std::getline(in, line);
    std::istringstream header(line);
    int width = 0, height = 0;
    std::string bgText;
    if (!(header >> width >> height >> bgText)) {
        Fail(textFile, "unreadable header");
    }
    engine::Color bg{0, 0, 0, 0};
    engine::Color::TryParseHtml(bgText, bg);
    std::vector<StoredTriangle> tris;
    std::vector<float> colour;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream fields(line);
        std::string c;
        StoredTriangle t{};
        if (!(fields >> c >> t.layer >> t.figure >> t.ax >> t.ay >> t.bx >> t.by >> t.cx >> t.cy)) {
            Fail(textFile, "line " + std::to_string(lineNo) + " does not parse");
        }
        engine::Color col{0, 0, 0, 0};
        engine::Color::TryParseHtml(c, col);
        t.r = ChannelByte(col.r);
        t.g = ChannelByte(col.g);
        t.b = ChannelByte(col.b);
        t.a = ChannelByte(col.a);
        tris.push_back(t);
    }
    std::map<int32_t, int32_t> rank;
    for (const auto& t : tris) {
        rank[t.layer] = 0;
    }
    int32_t next = 0;
    for (auto& [layer, r] : rank) {
        r = next++;
    }
    for (auto& t : tris) {
        t.layer = rank[t.layer];
    }
    if (enableXYOffsets) {
        DeriveOffsets(tris);
    }
    std::string out;
    Put<int32_t>(out, static_cast<int32_t>(tris.size()));
    Put<int32_t>(out, width);
    Put<int32_t>(out, height);
    for (float ch : {bg.r, bg.g, bg.b, bg.a}) {
        Put<uint8_t>(out, ChannelByte(ch));
    }
    for (const auto& t : tris) {
        for (uint8_t ch : {t.r, t.g, t.b, t.a}) {
            Put<uint8_t>(out, ch);
        }
        Put(out, t.layer);
        Put(out, t.figure);
        for (float v : {t.ax, t.ay, t.bx, t.by, t.cx, t.cy}) {
            Put(out, v);
        }
        for (bool f : {t.offsetA, t.offsetB, t.offsetC}) {
            Put<uint8_t>(out, f ? 1 : 0);
        }
    }
    std::ofstream file(binaryFile, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        Fail(binaryFile, "cannot be written");
    }
}

StoredPicture ReadBinaryPicture(const std::filesystem::path& binaryFile) {
    std::ifstream in(binaryFile, std::ios::binary);
    if (!in) {
        Fail(binaryFile, "cannot be opened");
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 16) {
        Fail(binaryFile, "shorter than a picture header");
    }
    size_t at = 0;
    StoredPicture p;
    const int32_t n = Get<int32_t>(data, at);
    p.width = Get<int32_t>(data, at);
    p.height = Get<int32_t>(data, at);
    for (uint8_t& c : p.bg) {
        c = Get<uint8_t>(data, at);
    }
    if (n < 0 || data.size() != 16 + 39 * static_cast<size_t>(n)) {
        Fail(binaryFile, "size does not match its triangle count");
    }
    for (int32_t i = 0; i < n; ++i) {
        StoredTriangle t{};
        t.r = Get<uint8_t>(data, at);
        t.g = Get<uint8_t>(data, at);
        t.b = Get<uint8_t>(data, at);
        t.a = Get<uint8_t>(data, at);
        t.layer = Get<int32_t>(data, at);
        t.figure = Get<int32_t>(data, at);
        for (float* v : {&t.ax, &t.ay, &t.bx, &t.by, &t.cx, &t.cy}) {
            *v = Get<float>(data, at);
        }
        t.offsetA = Get<uint8_t>(data, at) != 0;
        t.offsetB = Get<uint8_t>(data, at) != 0;
        t.offsetC = Get<uint8_t>(data, at) != 0;
        p.triangles.push_back(t);
    }
    return p;
}

}  // namespace facet::art
