/*
 * Puts the model's reports, journal entries and messages into the words the player reads.
 * Sentences are composed from a kind and a few numbers, and journal lines reuse the report
 * sentences and the good's name lookup. Recognise goes the other way: it composes candidate
 * sentences with the same code and compares them with the given one, so a change to a report's
 * wording also changes which kept sentences it can recognise.
 */
#include "Model/Texts.h"

namespace Model {
namespace {

// A sale's gain over what the units cost; a line that noted none says nothing of it.
std::string Gain(int32_t gain)
{
    if (gain > 0) return "，赚 ¥" + std::to_string(gain);
    // Widened before the sign is turned, since the lowest int32_t has no positive counterpart in
    // 32 bits.
    if (gain < 0) return "，亏 ¥" + std::to_string(-static_cast<int64_t>(gain));
    return "";
}

std::string Red(const std::string& text)
{
    return "<color=red>" + text + "</color>";
}

} // namespace

std::string Texts::GoodName(int32_t id, const Ruleset& rules)
{
    const Good* good = rules.Catalogued(id);
    return good ? good->Name : std::to_string(id);
}

std::string Texts::Sentence(const Report& report, const Ruleset& rules)
{
    return Sentence(report, GoodName(report.Good, rules));
}

// Except for the torn trousers, the numbers are fixed in the wording and report.Amount is not
// consulted. They must therefore be kept in step with the amounts listed in Recognise.
std::string Texts::Sentence(const Report& report, const std::string& name)
{
    switch (report.KindOf()) {
    case ReportKind::PRICE_GLUT: return "市场上堆积了大量的" + Red(name) + "，商家苦不堪言！";
    case ReportKind::PRICE_SALE: return Red(name) + "大降价，快来选购吧。";
    case ReportKind::PRICE_FASHION: return Red(name) + "成为流行，人们争相购买。";
    case ReportKind::PRICE_SHORTAGE: return "市场上的" + Red(name) + "供不应求！";
    case ReportKind::PRICE_CRAZE: return name + "卖疯了，所有人都想要！";
    case ReportKind::HP_VEGETABLES: return "最近没有吃蔬菜，健康下降了" + Red("1") + "点。";
    case ReportKind::HP_DRINKING: return "晚上被狐朋狗友拉去喝酒，健康下降" + Red("2") + "点。";
    case ReportKind::HP_BEATEN:
        return "走在街上被人错当成卖假货的，挨了一顿揍，健康下降" + Red("5") + "点。";
    case ReportKind::DEBT_RATE_UP: return "银行贷款加息" + Red("0.5%") + "。";
    case ReportKind::SAVING_RATE_DOWN: return "银行储蓄降息" + Red("0.5%") + "。";
    case ReportKind::AMBULANCE:
        return "睡在街头被人叫救护车送到医院，账单增加" + Red("500") + "块。";
    case ReportKind::TORN_TROUSERS:
        return report.Amount < 1 ? "裤子破了，但没有丢钱，真幸运。"
                                 : "裤子破了，丢了" + Red(std::to_string(report.Amount)) + "块。";
    case ReportKind::FOUND_MONEY: return "出门捡到" + Red("50") + "块，真幸运。";
    case ReportKind::SAVING_RATE_UP: return "银行储蓄加息" + Red("0.5%") + "。";
    case ReportKind::DEBT_RATE_DOWN: return "银行贷款降息" + Red("0.5%") + "。";
    case ReportKind::TEXT: return report.Text;
    }
    // Reached when the stored number matches no enumerator; the report's own text is then all
    // there is to show.
    return report.Text;
}

Report Texts::Recognise(const std::string& sentence,
                        const std::vector<std::pair<int32_t, std::string>>& goods)
{
    // The largest loss tried for torn trousers. A sentence naming 20 is recognised with its
    // amount, while one naming 21 stays kind TEXT.
    constexpr int32_t MostLost = 20;
    // Walks the kinds by number, so it relies on the enumerators running from 0 without gaps, the
    // price kinds first and TEXT after all the kinds to be recognised.
    for (int32_t kind = 0; kind < static_cast<int32_t>(ReportKind::TEXT); ++kind) {
        const auto reportKind = static_cast<ReportKind>(kind);
        if (reportKind <= ReportKind::PRICE_CRAZE) {
            // The name is part of the sentence, so each good is tried in turn. Where two share a
            // name, the earlier one's Id is returned.
            for (const auto& [id, name] : goods)
                if (Sentence(Report::Of(reportKind, id, 0), name) == sentence)
                    return Report::Of(reportKind, id, 0);
            continue;
        }
        // The amounts to try for this kind. For a fixed sentence the amount does not affect the
        // match; it is listed so that the recognised report carries the number its words state.
        const auto amounts = [&]() -> std::vector<int32_t> {
            switch (reportKind) {
            case ReportKind::HP_VEGETABLES: return {1};
            case ReportKind::HP_DRINKING: return {2};
            case ReportKind::HP_BEATEN: return {5};
            case ReportKind::AMBULANCE: return {500};
            case ReportKind::FOUND_MONEY: return {50};
            case ReportKind::TORN_TROUSERS: {
                std::vector<int32_t> lost;
                // Zero matches the sentence in which no money was lost, and 1 to 20 match the one
                // that names the sum.
                for (int32_t n = 0; n <= MostLost; ++n)
                    lost.push_back(n);
                return lost;
            }
            default: return {0};
            }
        }();
        for (const int32_t amount : amounts)
            if (Sentence(Report::Of(reportKind, 0, amount), "") == sentence)
                return Report::Of(reportKind, 0, amount);
    }
    return {static_cast<int32_t>(ReportKind::TEXT), 0, 0, sentence};
}

std::string_view Texts::EntryTitle(EntryKind kind)
{
    switch (kind) {
    case EntryKind::REPORT: return ReportTitle;
    case EntryKind::BUY: return "买入";
    case EntryKind::SELL: return "卖出";
    case EntryKind::BANK: return "银行";
    case EntryKind::HOSPITAL: return "医院";
    case EntryKind::RENT: return "租房";
    case EntryKind::BORROW: return "借款";
    }
    return "";
}

// The meaning of entry.After depends on the kind: the gain for a sale, the debt for the bank and a
// loan, the health for the hospital and the capacity for a rental. Amount is shown as recorded,
// not worked out from Units and Price.
std::string Texts::EntryText(const JournalEntry& entry, const Ruleset& rules)
{
    const auto units = [&] {
        return GoodName(entry.Good, rules) + " " + std::to_string(entry.Units) + "件 × ¥" +
               std::to_string(entry.Price);
    };
    // A line kept from an older save is its words alone.
    if (entry.KindOf() != EntryKind::REPORT && !entry.Text.empty()) return entry.Text;
    switch (entry.KindOf()) {
    case EntryKind::REPORT: return Sentence(entry.EventReport(), rules);
    case EntryKind::BUY: return units() + "，付 ¥" + std::to_string(entry.Amount);
    case EntryKind::SELL:
        return units() + "，收 ¥" + std::to_string(entry.Amount) + Gain(entry.After);
    case EntryKind::BANK:
        return "还款 ¥" + std::to_string(entry.Amount) + "，欠款剩 ¥" + std::to_string(entry.After);
    case EntryKind::HOSPITAL:
        return "治疗付 ¥" + std::to_string(entry.Amount) + "，健康回到 " +
               std::to_string(entry.After);
    case EntryKind::RENT:
        return "租仓库付 ¥" + std::to_string(entry.Amount) + "，仓库容量 " +
               std::to_string(entry.After);
    case EntryKind::BORROW:
        return "借款 ¥" + std::to_string(entry.Amount) + "，欠款共 ¥" + std::to_string(entry.After);
    }
    return "";
}

std::string_view Texts::MessageTitle(Message message)
{
    switch (message) {
    case Message::ILL: return "你病倒了";
    case Message::ARRESTED: return "你被抓了";
    // Messages without a title fall here, and the empty result is what marks them as one-line
    // messages.
    default: return "";
    }
}

std::string_view Texts::MessageText(Message message)
{
    switch (message) {
    case Message::ILL: return "身体是革命的本钱，养好病再去赚钱。";
    case Message::ARRESTED: return "常在河边走，哪有不湿鞋。";
    case Message::CONTRABAND_SOLD: return "由于售卖非法物品，名声下降了";
    case Message::NOT_ILL: return "医生：没病不需要来医院！";
    case Message::DOCTOR_UNPAID: return "医生：没有钱请不要来打扰我们工作！";
    case Message::HEALED: return "您恢复了健康！";
    case Message::AGENT_UNPAID: return "中介：穷鬼看什么房！";
    case Message::RENTED: return "您获得了更大的仓库！";
    case Message::CAFE_PAID: return "网吧老板向你支付网费两元";
    case Message::SEIZED: return "交易时被便衣当场抓住，货被没收，还罚了一笔钱";
    }
    return "";
}

} // namespace Model
