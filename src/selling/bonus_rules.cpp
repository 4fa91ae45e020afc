/*
 * Holds the bonus texts in two languages, with small functions that choose the language, fetch a
 * text and scale the amount.
 */
#include "selling/bonus_rules.h"

namespace facet::bonus_rules {

// Both tables share one index, so an entry added here needs its counterpart there and a larger
// kMessageCount.
const std::array<std::string_view, kMessageCount> kEnglishMessages = {
    "mere trifle,\nmoney for nothing",
    "your models were\nused in a mobile game!",
    "one of your models\nwas used in a movie!",
    "you made a logo for\na big corporation",
    "you draw some\nfake money",
    "new contract with\nanimation studio",
    "wow, you get a\nQuellmar art award",
    "bonus from an\nart gallery",
};

const std::array<std::string_view, kMessageCount> kChineseMessages = {
    "小意思，钱不是问题",         "你的模型被用在了手游里！", "你的一个模型被用在了电影里！",
    "你给大公司做了个LOGO",       "你抽到了一些假钱",         "和动画工作室签了一张新合同",
    "哇塞，你获得了奎尔马艺术奖", "艺术馆的一些小报酬",
};

bool UseChinese(bool systemIsChinese, std::string_view languageCode) {
    return systemIsChinese || languageCode == "zh";
}

// An index outside 0 to 7 gives the first message.
std::string_view Message(int index, bool chinese) {
    if (index < 0 || index >= kMessageCount)
        index = 0;
    const auto i = static_cast<size_t>(index);
    return chinese ? kChineseMessages[i] : kEnglishMessages[i];
}

// A median of 1000 yields about 950 to 1150, unrounded.
double Amount(double medianPrice, float factor) {
    return medianPrice * static_cast<double>(factor);
}

}  // namespace facet::bonus_rules
