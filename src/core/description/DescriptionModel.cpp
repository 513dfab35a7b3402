#include "description/DescriptionModel.h"

#include "common/Format.h"
#include "common/Prompter.h"
#include "common/Text8.h"
#include "common/Texts.h"

namespace trimbelo {

DescriptionModel::DescriptionModel(const ConfigurationDocument& doc) {
    form_.title = text8ToUtf8(doc.title.str());
    form_.description = text8ToUtf8(doc.description.str());
    for (int s = 0; s < kSocketCount; ++s) {
        form_.sockets[static_cast<std::size_t>(s)] =
            text8ToUtf8(doc.socketDescriptions[static_cast<std::size_t>(s)].str());
    }
}

void DescriptionModel::setTitle(std::string text) {
    form_.title = std::move(text);
    changed_ = true;
}

void DescriptionModel::setDescription(std::string text) {
    form_.description = std::move(text);
    changed_ = true;
}

bool DescriptionModel::setSocket(int socket, std::string text) {
    if (socket < 0 || socket >= kSocketCount) {
        return false;
    }
    form_.sockets[static_cast<std::size_t>(socket)] = std::move(text);
    changed_ = true;
    return true;
}

void DescriptionModel::accept(ConfigurationDocument& doc, Prompter& prompter) const {
    bool replaced = false;
    // Takes one box into its field: 8-bit text, cut with the box's message when too long.
    const auto take = [&](const std::string& box, auto& field, std::string_view tooMany) {
        Text8Conversion text = utf8ToText8(box);
        replaced = replaced || text.replaced;
        if (text.text.size() > field.kCapacity) {
            text.text.resize(field.kCapacity);
            showInformation(prompter,
                            formatText(texts::kTwoLines, std::string(tooMany),
                                       std::string(texts::kStringTruncated)),
                            std::string(texts::kAppTitle));
        }
        field.assign(text.text);
    };
    take(form_.title, doc.title, texts::kTooManyTitleCharacters);
    take(form_.description, doc.description, texts::kTooManyDescriptionCharacters);
    for (int s = 0; s < kSocketCount; ++s) {
        take(form_.sockets[static_cast<std::size_t>(s)],
             doc.socketDescriptions[static_cast<std::size_t>(s)], texts::kTooManySocketCharacters);
    }
    if (replaced) {
        showInformation(prompter, std::string(texts::kTextsReplaced),
                        std::string(texts::kAppTitle));
    }
    if (changed_) {
        doc.modified = 1;
    }
}

} // namespace trimbelo
