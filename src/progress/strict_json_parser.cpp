/*
 * Builds an ordered JSON value from the library's parser events. Builder keeps a stack of open
 * containers, each with the set of keys seen in it; Insert adds every value to the innermost one.
 * A handler that returns false stops the parse, and Parse turns the stop into an exception.
 */
#include "progress/strict_json_parser.h"

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace facet {

namespace {

using Json = nlohmann::ordered_json;
using Members = std::vector<std::pair<const std::string, Json>>;

// Builds the value from the parser's events; the open containers are always the last element
// of their parent, so pointers to them stay valid while their parent does not grow.
class Builder {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // The stack holds the address of this member while the root container is open, so the builder
    // must not be moved during a parse.
    Json result;
    std::string duplicate;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(number_integer_t v) { return Put(v); }
    bool number_unsigned(number_unsigned_t v) { return Put(v); }
    bool number_float(number_float_t v, const string_t&) { return Put(v); }
    bool string(string_t& v) { return Put(std::move(v)); }
    bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        Json* made = Insert(Json::object());
        open_.push_back({made, {}});
        return true;
    }
    bool key(string_t& k) {
        Open& top = open_.back();
        // The set gets a copy, since the key itself is moved on to wait for its value.
        if (!top.keys.insert(k).second) {
            duplicate = k;
            return false;
        }
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Json* made = Insert(Json::array());
        open_.push_back({made, {}});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }
    const std::string& error() const { return error_; }

  private:
    // Arrays get an entry too, whose key set stays empty.
    struct Open {
        Json* value;
        std::unordered_set<std::string> keys;
    };

    bool Put(Json v) {
        Insert(std::move(v));
        return true;
    }
    // Returns where the value now lives, so that a container can be opened there. In [[1],[2]] the
    // pointer to [1] is popped before [2] is appended, so growth of the outer array leaves no
    // stale pointer on the stack.
    Json* Insert(Json v) {
        if (open_.empty()) {
            result = std::move(v);
            return &result;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            parent.get_ref<Json::array_t&>().push_back(std::move(v));
            return &parent.get_ref<Json::array_t&>().back();
        }
        // Appended without the look-up the map's own insert does: the key set above has already
        // told a repeated key.
        Members& members = parent.get_ref<Json::object_t&>();
        // The key event always comes just before its value, so key_ belongs to v. It is used up
        // here, before a nested object can set it again.
        members.emplace_back(std::move(key_), std::move(v));
        return &members.back().second;
    }

    std::vector<Open> open_;
    std::string key_;
    std::string error_;
};

}  // namespace

Json StrictJsonParser::Parse(const std::string& text) {
    Builder builder;
    const bool ok = Json::sax_parse(text, &builder);
    if (!builder.duplicate.empty())
        throw std::runtime_error("key \"" + builder.duplicate + "\" appears twice in one object");
    if (!ok)
        throw std::runtime_error("not valid JSON: " + builder.error());
    return std::move(builder.result);
}

}  // namespace facet
