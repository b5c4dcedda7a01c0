/*
 * Draws made-up names from fixed lists. Next picks one of three builders by percentage, the
 * builder joins list entries into a name, and the result is cut to length before it is returned.
 * All the draws come from one generator, so a name depends on how many draws came before it:
 * adding, dropping or reordering a draw changes what a seed gives from there on.
 */
#include "PlayerNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace bench {
namespace {

// The commonest surnames first: the list is drawn from with a bias towards its head, as
// a handful of surnames are most of a Chinese crowd.
constexpr std::array<std::string_view, 60> Surnames = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡",
    "郭", "何", "林", "高", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹",
    "彭", "曾", "肖", "田", "董", "潘", "袁", "蔡", "蒋", "余", "于", "杜", "叶", "程", "魏",
    "苏", "吕", "丁", "任", "卢", "姚", "沈", "钟", "姜", "崔", "谭", "陆", "范", "汪", "欧阳"};

// The stated size must match the entries: a shorter list would still compile and leave empty
// strings at the end to be drawn.
constexpr std::array<std::string_view, 80> GivenCharacters = {
    "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明",
    "超", "秀", "霞", "平", "刚", "桂", "英", "华", "玉", "萍", "红", "鹏", "辉", "建", "文", "斌",
    "宇", "浩", "凯", "健", "俊", "帆", "晨", "欣", "怡", "佳", "婷", "雪", "琳", "晶", "倩", "悦",
    "梓", "轩", "涵", "子", "博", "然", "一", "诺", "思", "雨", "嘉", "泽", "天", "昊", "宁", "瑞",
    "航", "彤", "璐", "露", "颖", "慧", "海", "波", "峰", "亮", "龙", "飞", "春", "燕", "兰", "志"};

// Kept to plain ASCII, because Latin lower-cases these byte by byte.
constexpr std::array<std::string_view, 48> FirstNames = {
    "Anna",   "Maria",  "Laura",  "Sofia", "Emma",   "Julia", "Lena",   "Sara",
    "Elena",  "Clara",  "Lucia",  "Marta", "Chloe",  "Alice", "Nina",   "Eva",
    "Paula",  "Ines",   "Olivia", "Mia",   "Hannah", "Lea",   "Zoe",    "Ana",
    "Lukas",  "Jonas",  "Mateo",  "Pablo", "David",  "Marco", "Luca",   "Daniel",
    "Javier", "Thomas", "Felix",  "Hugo",  "Leon",   "Noah",  "Adrian", "Carlos",
    "Pierre", "Louis",  "Matteo", "Diego", "Sven",   "Jan",   "Tomas",  "Alexander"};

// Each begins with a one-byte letter, which the initial in Latin relies on; accents may only come
// later.
constexpr std::array<std::string_view, 40> LastNames = {
    "Müller",  "Schmidt",  "García",    "Martínez", "Rossi",   "Russo",    "Bernard", "Dubois",
    "Smith",   "Jones",    "Brown",     "Wilson",   "Novak",   "Kowalski", "Nowak",   "Silva",
    "Santos",  "Ferreira", "López",     "González", "Fischer", "Weber",    "Wagner",  "Becker",
    "Bianchi", "Romano",   "Moreau",    "Laurent",  "Jensen",  "Hansen",   "Nielsen", "Berg",
    "Costa",   "Pereira",  "Fernández", "Sánchez",  "Taylor",  "Evans",    "Janssen", "de Vries"};

constexpr size_t NameLimit = 10;

// Cut to the ten characters the game-over screen's name field takes.
std::string Fitted(std::string name)
{
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // A UTF-8 continuation byte has the top bits 10 and belongs to the character already
        // counted, so 王 counts once for its three bytes.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (++characters > NameLimit) {
            // i is the first byte of the eleventh character, so the cut never splits a character.
            name.resize(i);
            break;
        }
    }
    // A cut can end on the space: "Alexander Smith" becomes "Alexander " and then "Alexander".
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace

// Uniform over 0 to count - 1; count must be at least 1, as 0 would wrap round.
size_t PlayerNames::Below(size_t count)
{
    return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

std::string PlayerNames::Next()
{
    // Of 100 values, 0 to 54 give a Chinese name, 55 to 69 a nickname and the other 30 a Latin
    // name.
    const size_t kind = Below(100);
    if (kind < 55) return Fitted(Chinese());
    if (kind < 70) return Fitted(ChineseNickname());
    return Fitted(Latin());
}

std::string PlayerNames::Chinese()
{
    // Of two draws the smaller: the head of the surname list comes up most.
    const size_t surname = std::min(Below(Surnames.size()), Below(Surnames.size()));
    std::string name(Surnames[surname]);
    name += GivenCharacters[Below(GivenCharacters.size())];
    if (Below(100) < 65) name += GivenCharacters[Below(GivenCharacters.size())];
    return name;
}

std::string PlayerNames::ChineseNickname()
{
    const std::string_view given = GivenCharacters[Below(GivenCharacters.size())];
    switch (Below(3)) {
    case 0: return "小" + std::string(given);
    case 1: return "阿" + std::string(given);
    default: return std::string(given) + std::string(given);
    }
}

std::string PlayerNames::Latin()
{
    // Both names are drawn even where the surname goes unused, so each style uses up these two
    // draws.
    const std::string first(FirstNames[Below(FirstNames.size())]);
    const std::string last(LastNames[Below(LastNames.size())]);
    switch (Below(5)) {
    case 0:
    case 1: return first;
    case 2: return first + " " + last;
    case 3: return first + " " + last.substr(0, 1) + ".";
    default: {
        std::string handle;
        for (const char c : first)
            handle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Years run from 1975 to 2004, so the short form needs its zero put back: 2003 gives 3,
        // written "03".
        const int year = 1975 + static_cast<int>(Below(30));
        const int twoDigits = year % 100;
        return handle + (Below(2)
                             ? std::to_string(year)
                             : std::string(twoDigits < 10 ? "0" : "") + std::to_string(twoDigits));
    }
    }
}

} // namespace bench
