// Localization files come from the resources and from translators: any bytes must give either a
// table or an error naming the line, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/l10n/localization_table.h"
#include "engine/l10n/text_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = facet::engine::ParseLocalizationTable(text, "fuzz.txt");
    if (result.table) {
        const facet::engine::TextParameters parameters{{"n", "1"}, {"price", "2K"}};
        for (const auto& key : result.table->Keys())
            (void)facet::engine::FillTemplate(*result.table->Find(key), parameters);
    }
    return 0;
}
