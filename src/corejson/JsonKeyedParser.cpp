#include "JsonKeyedParser.h"

#include "common/Format.h"
#include "common/Texts.h"

#include <optional>
#include <vector>

namespace trimbelo {

namespace {

using Json = nlohmann::json;

// nlohmann's number overflow (a value outside every number type it has).
constexpr int kNumberOverflowId = 406;

// Builds the document as nlohmann's own DOM parser would, keeping the path to the value
// being read so that a problem can name its key.
class KeyedBuilder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Frame& frame = frames_.back();
        frame.key = key;
        frame.valueRead = false;
        if (frame.container->contains(key)) {
            problem_ = {path(false), std::string(texts::kImportKeyTwice)};
            return false;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        if (error.id == kNumberOverflowId) {
            problem_ = {path(true), std::string(texts::kImportNumberTooLarge)};
        } else {
            problem_ = {path(true), formatNotJson(error.what())};
        }
        return false;
    }

    Json& root() { return root_; }
    const std::optional<JsonParseProblem>& problem() const { return problem_; }

private:
    struct Frame {
        Json* container = nullptr;
        std::string key;         // in an object: the member being read
        std::size_t current = 0; // in an array: the element being read
        bool valueRead = false;  // in an object: the member's value is complete
    };

    // The text after nlohmann's "[json.exception.parse_error.101] " tag.
    static std::string formatNotJson(const std::string& what) {
        const auto tagEnd = what.find("] ");
        const std::string reason =
            what.starts_with("[json.exception.") && tagEnd != std::string::npos
                ? what.substr(tagEnd + 2)
                : what;
        return formatText(texts::kImportNotJson, reason);
    }

    // The key of the value being read; atNext: in an array, the element after the last
    // one begun (where a parse stopped).
    std::string path(bool atNext) const {
        std::string out;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.container->is_array()) {
                const bool innermost = i + 1 == frames_.size();
                const std::size_t index = innermost && atNext ? f.container->size() : f.current;
                out += "[" + std::to_string(index) + "]";
            } else if (i + 1 < frames_.size() || !(atNext && f.valueRead)) {
                out += (out.empty() ? "" : ".") + f.key;
            }
        }
        return out.empty() ? std::string(texts::kImportDocumentKey) : out;
    }

    Json* place(Json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.container->is_array()) {
            frame.current = frame.container->size();
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        Json& member = (*frame.container)[frame.key];
        member = std::move(value);
        return &member;
    }

    bool add(Json&& value) {
        place(std::move(value));
        valueDone();
        return true;
    }
    void valueDone() {
        if (!frames_.empty()) {
            frames_.back().valueRead = true;
        }
    }
    bool open(Json&& container) {
        frames_.push_back({place(std::move(container)), {}, 0});
        return true;
    }
    bool close() {
        frames_.pop_back();
        valueDone();
        return true;
    }

    Json root_;
    std::vector<Frame> frames_;
    std::optional<JsonParseProblem> problem_;
};

} // namespace

std::variant<nlohmann::json, JsonParseProblem> parseJsonNamingKeys(const std::string& text) {
    KeyedBuilder builder;
    const bool ok = Json::sax_parse(text, &builder);
    if (builder.problem()) {
        return *builder.problem();
    }
    if (!ok) {
        return JsonParseProblem{std::string(texts::kImportDocumentKey),
                                formatText(texts::kImportNotJson, std::string("cannot be read"))};
    }
    return std::move(builder.root());
}

} // namespace trimbelo
