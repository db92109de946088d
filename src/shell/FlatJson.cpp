/*
 * Reads a JSON object into a map from names to text, or one array field of it into a list of such
 * maps, and writes a string as JSON. A single cursor moves forward through the text, and each
 * reading step either consumes what it expects or fails, which fails the whole read. Nested values
 * outside the wanted list are checked for form and dropped. Strings are unescaped while other
 * scalars keep their spelling, so 12 and "12" look the same to the caller.
 */
#include "shell/FlatJson.h"

#include <cctype>
#include <cstdint>

namespace zf {
namespace {

// Nested values are stepped over, not read: a reply deeper than this is not the server's.
constexpr int kMaxDepth = 32;

// Good for one read: the cursor is never set back, and after a failure it stays where the trouble
// was. It holds only a view, so the text must outlive it.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The whole text as one object; with a list field named, that field's objects are read
    // into list, each as a flat object of its own.
    std::optional<std::map<std::string, std::string>> Object(std::string_view listField = {},
                                                             JsonList* list = nullptr) {
        std::optional<std::map<std::string, std::string>> fields = Fields(listField, list);
        Blank();
        // Blanks may follow the object; anything else after it, even a second object, refuses the
        // text.
        if (!fields || at_ != text_.size()) {
            return std::nullopt;
        }
        return fields;
    }

  private:
    std::optional<std::map<std::string, std::string>> Fields(std::string_view listField,
                                                             JsonList* list) {
        std::map<std::string, std::string> fields;
        if (!Take('{')) {
            return std::nullopt;
        }
        if (Take('}')) {
            return fields;
        }
        do {
            std::optional<std::string> name = String();
            if (!name || !Take(':')) {
                return std::nullopt;
            }
            Blank();
            if (list != nullptr && *name == listField && At('[')) {
                if (!List(*list)) {
                    return std::nullopt;
                }
                // In a do-while, continue goes to the condition, so the comma after the list is
                // still taken.
                continue;
            }
            // Noted before Value runs, since Value moves the cursor past the bracket.
            bool nested = At('{') || At('[');
            std::optional<std::string> value = Value(0);
            if (!value) {
                return std::nullopt;
            }
            if (!nested) {
                // Of two fields with one name, the last plain value wins.
                fields.insert_or_assign(*name, *value);
            }
        } while (Take(','));
        if (!Take('}')) {
            return std::nullopt;
        }
        return fields;
    }

    // An array of objects, each read flat.
    bool List(JsonList& list) {
        // If the list field comes twice, the later array replaces the earlier one.
        list.clear();
        ++at_;
        if (Take(']')) {
            return true;
        }
        do {
            Blank();
            // No list field is passed on, so an array inside an item is stepped over like any
            // nested value and List never calls itself.
            std::optional<std::map<std::string, std::string>> item = Fields({}, nullptr);
            if (!item) {
                return false;
            }
            list.push_back(std::move(*item));
        } while (Take(','));
        return Take(']');
    }

  private:
    void Blank() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    bool At(char c) const { return at_ < text_.size() && text_[at_] == c; }
    // Skips blanks, then takes c if it is next. On a mismatch only the blanks are gone, so the
    // caller can try another character, as Fields does with '}' and then a name.
    bool Take(char c) {
        Blank();
        if (!At(c)) {
            return false;
        }
        ++at_;
        return true;
    }

    // A value as the object keeps it; for a nested one, only whether it is whole.
    std::optional<std::string> Value(int depth) {
        Blank();
        if (At('"')) {
            return String();
        }
        if (At('{') || At('[')) {
            // Depth counts from 0 at a field's own value, so 32 levels of brackets pass and the
            // 33rd is refused. This bounds the recursion between Value and Nested, whatever the
            // text. The empty string only means success; Fields does not store it.
            return depth < kMaxDepth && Nested(depth) ? std::optional<std::string>("")
                                                      : std::nullopt;
        }
        return Scalar();
    }

    bool Nested(int depth) {
        // Must be read before the cursor moves, since the opening bracket decides both the closing
        // one and whether names are expected.
        char close = text_[at_] == '{' ? '}' : ']';
        ++at_;
        if (Take(close)) {
            return true;
        }
        do {
            // Only an object's members have names; an array goes straight to its values. Text read
            // here is thrown away.
            if (close == '}' && (!String() || !Take(':'))) {
                return false;
            }
            if (!Value(depth + 1)) {
                return false;
            }
        } while (Take(','));
        return Take(close);
    }

    // Takes numbers, true, false and null as one run of characters. The run is not checked against
    // JSON's grammar, so a caller that wants a number must parse it and handle failure.
    std::optional<std::string> Scalar() {
        std::size_t start = at_;
        while (at_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                text_[at_] == '+' || text_[at_] == '.')) {
            ++at_;
        }
        if (at_ == start) {
            return std::nullopt;
        }
        return std::string(text_.substr(start, at_ - start));
    }

    std::optional<std::string> String() {
        if (!Take('"')) {
            return std::nullopt;
        }
        std::string out;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            // JSON wants control characters escaped, so a raw line break inside a string is
            // refused. Bytes from 0x80 up are copied without checking that they are valid UTF-8.
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
            } else if (!Escape(out)) {
                return std::nullopt;
            }
        }
        // The text ran out before the closing quote.
        return std::nullopt;
    }

    // Called with the cursor just past the backslash; appends what the escape stands for.
    bool Escape(std::string& out) {
        if (at_ >= text_.size()) {
            return false;
        }
        char c = text_[at_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                return Unicode(out);
            default:
                return false;
        }
    }

    std::optional<std::uint32_t> Hex4() {
        // Checked once for all four digits, so the loop can read without looking at the end.
        if (at_ + 4 > text_.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[at_++];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return value;
    }

    // \uXXXX, and a surrogate pair's two halves, as UTF-8; a lone half stands as U+FFFD.
    bool Unicode(std::string& out) {
        std::optional<std::uint32_t> code = Hex4();
        if (!code) {
            return false;
        }
        if (*code >= 0xD800 && *code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            std::optional<std::uint32_t> low = Hex4();
            if (!low) {
                return false;
            }
            code = *low >= 0xDC00 && *low < 0xE000
                       ? 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00)
                       : 0xFFFD;
        } else if (*code >= 0xD800 && *code < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(out, *code);
        return true;
    }

    // The first byte tells the length and each later byte carries six bits: 0xE9 becomes C3 A9,
    // and 0x1F600 becomes F0 9F 98 80. Unicode passes nothing above 0x10FFFF, so four bytes are
    // enough.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        auto byte = [&out](std::uint32_t bits) { out += static_cast<char>(bits); };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::map<std::string, std::string>> ReadFlatJson(std::string_view text) {
    return Reader(text).Object();
}

// None means the text is not a whole object. An empty list can mean an empty array, a missing
// field or a field that is no array; the caller cannot tell these apart.
std::optional<JsonList> ReadJsonList(std::string_view text, std::string_view field) {
    JsonList list;
    if (!Reader(text).Object(field, &list)) {
        return std::nullopt;
    }
    return list;
}

// The result includes its quotes, ready to be put into a JSON text.
std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        // Without the unsigned type, bytes of UTF-8 text could be negative and count as control
        // characters; this way they are copied as they are.
        auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20) {
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace zf
