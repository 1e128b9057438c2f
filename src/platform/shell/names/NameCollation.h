// The collation of names in the user's language, by ICU: letters first, then accents, then case
// ("apfel" beside "Äpfel"), and digit runs by numeric value ("item 9" before "item 10").
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace shelltree {

namespace shell {

class NameCollation {
public:
    // A locale as the environment spells it ("de_DE.UTF-8", "sv_SE.utf8@euro"); C, POSIX, an
    // empty, malformed or unknown one gives the root collation.
    explicit NameCollation(std::string_view posixLocale);
    ~NameCollation();
    NameCollation(const NameCollation&) = delete;
    NameCollation& operator=(const NameCollation&) = delete;

    // Appends at most maxBytes of the name's collation key. Whole keys compared as bytes order
    // their names, and a key cut short is a prefix of the whole one. A name that is not valid UTF-8
    // is keyed on its lossless UTF-16 form. Without collation data every key is empty.
    void appendKey(std::string& out, std::string_view name,
                   std::size_t maxBytes = std::string::npos) const;

private:
    struct Close {
        void operator()(UCollator* collator) const;
    };
    std::unique_ptr<UCollator, Close> collator_;
};

// The locale that decides the order: the first of LC_ALL, LC_COLLATE and LANG that is set and not
// empty; null arguments stand for unset variables.
std::string_view CollationLocale(const char* lcAll, const char* lcCollate, const char* lang);

// The collation of the process's locale, read from the environment on first use.
const NameCollation& ProcessCollation();

} // namespace shell

} // namespace shelltree
