#pragma once

#include "Son/Core/OrderedMap.h"
#include "Son/Core/Util.h"
#include "System/ActorSystem/Actor.h"
#include "System/GameInProgress/SavedGame.h"

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The save store's map: values held by reference, as the store shares them with the
// systems that own them (std::shared_ptr<ActorList> for the leaderboard, plain bool for
// the switches). Insertion order is kept, so the file lists keys as they were stored.
using SaveMap = Son::OrderedMap<std::string, std::any>;
// The leaderboard list, shared between the leaderboard and the save store.
using ActorList = std::vector<std::shared_ptr<Actor>>;

// The game's way into Son text. The save store writes its whole map with ToSon and reads
// it back with FromSon<std::shared_ptr<SaveMap>>.
class SonUtility {
public:
    // The type names written into the text for the registered containers.
    static constexpr std::string_view SaveMapName = "Dictionary<string,any>";
    static constexpr std::string_view ActorListName = "List<Actor>";
    static constexpr std::string_view ActorName = "Actor";
    static constexpr std::string_view SavedGameName = "SavedGame";
    static constexpr std::string_view SavedGoodListName = "List<SavedGood>";
    static constexpr std::string_view SavedGoodName = "SavedGood";
    static constexpr std::string_view SavedReportListName = "List<SavedReport>";
    static constexpr std::string_view SavedReportName = "SavedReport";
    static constexpr std::string_view SavedPriceRangeListName = "List<SavedPriceRange>";
    static constexpr std::string_view SavedPriceRangeName = "SavedPriceRange";
    static constexpr std::string_view SavedJournalName = "List<SavedJournalEntry>";
    static constexpr std::string_view SavedJournalEntryName = "SavedJournalEntry";

    // Son text of `son`; Son::WriteError for a value Son cannot write.
    template <class T> static std::string ToSon(const T& son) { return Son::Util::ToSon(son); }
    // The same text handed to `put` in pieces as it is made, for a text too long to hold.
    template <class T> static void WriteSon(const T& son, std::function<void(std::string_view)> put)
    {
        Son::Util::WriteSon(son, std::move(put));
    }

    // The most messages reading one text logs; one more line counts the rest.
    static constexpr size_t MessageLimit = 20;

    // The value `son` describes if it is a T, otherwise T's default (null, false, 0).
    // The errors of the lexer, the parser and the conversion are logged with Log::Error,
    // one line each, the first MessageLimit of them and a line with the count of the
    // others; nothing is ever thrown.
    template <class T> static T FromSon(std::string_view son)
    {
        std::any value = Read(son);
        if constexpr (std::is_same_v<T, std::any>) {
            return value;
        } else {
            if (T* typed = std::any_cast<T>(&value)) return std::move(*typed);
            return T{};
        }
    }

    // The value `son` describes, null on any error, each error logged. Text in the
    // writer's own form is read in one pass (Son::CanonicalReader); any other goes through
    // ReadWithParser, which gives the same value wherever both read the text.
    static std::any Read(std::string_view son);
    // Lexes, parses and converts `son`, logging the errors as FromSon says; null on any
    // error.
    static std::any ReadWithParser(std::string_view son);
    // The value `son` describes, as Read gives it. When that is no `wanted`, and `son` is a
    // dictionary with entries under `key`, the value without them if that is one: whatever
    // is wrong inside those entries is stepped over (a stray word, a bad number, a
    // duplicate key), and `leftOut` is set. The messages of both reads are logged as one
    // read's: each once, within MessageLimit.
    static std::any ReadLeavingOut(std::string_view son, std::string_view key,
                                   const std::type_info& wanted, bool& leftOut);
};
