#pragma once
// Node paths made at compile time from node names: JoinPath("Canvas", "Panel", "Button") is
// "Canvas/Panel/Button". A screen lists its node names once and its paths as joins of them,
// so the builder that names a node and the code that finds it by path cannot drift apart.

#include <cstddef>
#include <string>
#include <string_view>

namespace facet::engine {

// A path of `N - 1` characters and its terminating zero.
template <std::size_t N>
struct NodePath {
    char text[N]{};

    constexpr std::string_view view() const { return {text, N - 1}; }
    // Paths stand wherever a node path is asked for: as a view or as a C string.
    constexpr operator std::string_view() const { return view(); }
    constexpr operator const char*() const { return text; }
    constexpr const char* c_str() const { return text; }
    std::string str() const { return std::string(view()); }
};

namespace node_path_detail {

template <typename T>
struct Size;
template <std::size_t N>
struct Size<char[N]> {
    static constexpr std::size_t value = N;
};
template <std::size_t N>
struct Size<NodePath<N>> {
    static constexpr std::size_t value = N;
};

template <std::size_t N>
constexpr std::string_view View(const char (&name)[N]) {
    return {name, N - 1};
}
template <std::size_t N>
constexpr std::string_view View(const NodePath<N>& path) {
    return path.view();
}

}  // namespace node_path_detail

// The parts (names, or paths made before) joined by '/'. Each part's own zero makes room for a
// separator, the last one's for the path's zero, so the sizes add up exactly.
template <typename... Parts>
constexpr auto JoinPath(const Parts&... parts) {
    NodePath<(node_path_detail::Size<Parts>::value + ...)> path;
    std::size_t at = 0;
    for (std::string_view part : {node_path_detail::View(parts)...}) {
        if (at > 0)
            path.text[at++] = '/';
        for (char c : part)
            path.text[at++] = c;
    }
    path.text[at] = '\0';
    return path;
}

}  // namespace facet::engine
