#include "shell/icons/FileIcons.h"

#include "shell/names/NameOrder.h"
#include "winapi/TextConv.h"

#include <QMimeDatabase>
#include <algorithm>
#include <fnmatch.h>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace shelltree {

namespace shell {

namespace {

// Everything from the first dot ("a.tar.gz" -> ".tar.gz"); names without one are their own key.
// Case is kept: some extensions differ only in case.
std::string extensionKey(std::string_view fileName) {
    const std::size_t dot = fileName.find('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(dot));
}

bool hasWildcard(std::string_view pattern) {
    return pattern.find_first_of("*?[") != std::string_view::npos;
}

// A name's extension key decides whether "*" + tail matches it when the tail starts with a dot
// (it can only match from one of the name's dots, all of which lie in the key) or is plain text
// without a dot.
bool matchedByExtensionAlone(std::string_view pattern) {
    if (pattern.empty() || pattern[0] != '*')
        return false;
    const std::string_view tail = pattern.substr(1);
    return tail.starts_with('.') ||
           (!hasWildcard(tail) && tail.find('.') == std::string_view::npos);
}

// A character of a glob that stands for itself in ASCII.
bool isPlain(char c) {
    return static_cast<unsigned char>(c) < 0x80 &&
           std::string_view("*?[]\\").find(c) == std::string_view::npos;
}

// A MIME glob that needs more than a name's extension key ("Makefile.*", "README*"). Most names
// are ruled out by the glob's plain head or tail before fnmatch, whose case folding converts
// every name to wide characters.
class WholeNameGlob {
public:
    explicit WholeNameGlob(std::string pattern) : pattern_(std::move(pattern)) {
        const std::size_t head =
            std::find_if_not(pattern_.begin(), pattern_.end(), isPlain) - pattern_.begin();
        const std::size_t tail =
            std::find_if_not(pattern_.rbegin(), pattern_.rend(), isPlain) - pattern_.rbegin();
        for (std::size_t i = 0; i < head; ++i)
            head_ += LowerAscii(pattern_[i]);
        for (std::size_t i = pattern_.size() - tail; i < pattern_.size(); ++i)
            tail_ += LowerAscii(pattern_[i]);
    }

    bool matches(const std::string& name) const {
        return !RuledOut(name, head_, false) && !RuledOut(name, tail_, true) &&
               fnmatch(pattern_.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
    }

private:
    // Whether the name cannot begin (or end) with the plain text under case folding. Its bytes
    // beyond ASCII may fold to anything: reading stops at the first with no verdict.
    static bool RuledOut(std::string_view name, std::string_view plain, bool atEnd) {
        if (name.size() < plain.size())
            return true; // fewer bytes than the glob has characters there
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const char byte = atEnd ? name[name.size() - 1 - i] : name[i];
            if (static_cast<unsigned char>(byte) >= 0x80)
                return false;
            if (LowerAscii(byte) != (atEnd ? plain[plain.size() - 1 - i] : plain[i]))
                return true;
        }
        return false;
    }

    std::string pattern_;
    std::string head_; // ASCII lower case
    std::string tail_;
};

// The MIME globs whose answer depends on more than a name's extension key ("CMakeLists.txt",
// "Makefile.*", "README*"). The test errs towards matching, which only costs a lookup.
class WholeNameGlobs {
public:
    explicit WholeNameGlobs(const QMimeDatabase& database) {
        for (const QMimeType& type : database.allMimeTypes())
            for (const QString& glob : type.globPatterns()) {
                std::string pattern = glob.toStdString();
                if (!hasWildcard(pattern))
                    names_.insert(FoldedName(pattern));
                else if (!matchedByExtensionAlone(pattern))
                    patterns_.emplace_back(std::move(pattern));
            }
    }

    bool matches(std::string_view fileName) const {
        const std::string name(fileName);
        if (names_.contains(FoldedName(name)))
            return true;
        return std::any_of(patterns_.begin(), patterns_.end(),
                           [&](const WholeNameGlob& glob) { return glob.matches(name); });
    }

private:
    std::unordered_set<std::string> names_; // case-folded
    std::vector<WholeNameGlob> patterns_;
};

// Bounds the cache in folders full of names without a shared extension.
constexpr std::size_t maxCachedKeys = 4096;

} // namespace

IconName FileIconOf(std::string_view fileName) {
    static std::mutex mutex;
    static std::unordered_map<std::string, IconName> cache;
    std::lock_guard lock(mutex);
    static const QMimeDatabase database;
    static const WholeNameGlobs wholeNameGlobs(database);
    // A name no host name can hold ("/" first) keys the answer for that one name.
    std::string key = wholeNameGlobs.matches(fileName) ? std::string("/").append(fileName)
                                                       : extensionKey(fileName);
    if (auto known = cache.find(key); known != cache.end())
        return known->second;
    const QMimeType type = database.mimeTypeForFile(
        QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())),
        QMimeDatabase::MatchExtension);
    IconName icon{type.iconName().toStdString(), type.genericIconName().toStdString()};
    if (cache.size() >= maxCachedKeys)
        cache.clear();
    cache.emplace(std::move(key), icon);
    return icon;
}

} // namespace shell

} // namespace shelltree
