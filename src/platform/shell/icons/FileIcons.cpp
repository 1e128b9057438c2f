#include "shell/icons/FileIcons.h"

#include "shell/icons/SystemImageList.h"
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
        head_ = LowerAscii(std::string_view(pattern_).substr(0, head));
        tail_ = LowerAscii(std::string_view(pattern_).substr(pattern_.size() - tail));
    }

    bool matches(std::string_view name) const {
        return !RuledOut(name, head_, false) && !RuledOut(name, tail_, true) &&
               fnmatch(pattern_.c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0;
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

// Whether the name ends with the plain ASCII text (lower case) under ASCII case folding; a name's
// bytes beyond ASCII may fold to anything, so they match.
bool mayEndWith(std::string_view name, std::string_view tail) {
    if (name.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char byte = name[name.size() - tail.size() + i];
        if (static_cast<unsigned char>(byte) < 0x80 && LowerAscii(byte) != tail[i])
            return false;
    }
    return true;
}

// The MIME globs whose answer depends on more than a name's extension key ("CMakeLists.txt",
// "Makefile.*", "README*"), and the tails without a dot ("*~") that name no extension. The tests
// err towards matching, which only costs a lookup.
class WholeNameGlobs {
public:
    explicit WholeNameGlobs(const QMimeDatabase& database) {
        for (const QMimeType& type : database.allMimeTypes())
            for (const QString& glob : type.globPatterns()) {
                std::string pattern = glob.toStdString();
                if (!hasWildcard(pattern))
                    addName(pattern);
                else if (!matchedByExtensionAlone(pattern))
                    patterns_.emplace_back(std::move(pattern));
                else if (pattern[1] != '.')
                    dotlessTails_.push_back(LowerAscii(std::string_view(pattern).substr(1)));
            }
    }

    bool matches(std::string_view fileName) const {
        if (mayBeName(fileName) && names_.contains(FoldedName(fileName)))
            return true;
        return std::any_of(patterns_.begin(), patterns_.end(),
                           [&](const WholeNameGlob& glob) { return glob.matches(fileName); });
    }
    // Whether a glob "*" + a tail without a dot may match a name that has no dot.
    bool dotlessTailMayMatch(std::string_view fileName) const {
        return std::any_of(dotlessTails_.begin(), dotlessTails_.end(),
                           [&](const std::string& tail) { return mayEndWith(fileName, tail); });
    }

private:
    void addName(const std::string& pattern) {
        std::string folded = FoldedName(pattern);
        if (folded.size() >= nameLengths_.size())
            nameLengths_.resize(folded.size() + 1);
        nameLengths_[folded.size()] = true;
        names_.insert(std::move(folded));
    }
    // Folding keeps the length of an ASCII name: most names need no folding to be ruled out.
    bool mayBeName(std::string_view fileName) const {
        const bool ascii = std::all_of(fileName.begin(), fileName.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return !ascii || (fileName.size() < nameLengths_.size() && nameLengths_[fileName.size()]);
    }

    std::unordered_set<std::string> names_; // case-folded
    std::vector<bool> nameLengths_;         // of the folded names, in bytes
    std::vector<WholeNameGlob> patterns_;
    std::vector<std::string> dotlessTails_; // ASCII lower case
};

// The key of a name's answer: everything from the first dot ("a.tar.gz" -> ".tar.gz"), case kept
// since some extensions differ only in case; the empty key for every name without a dot that no
// glob matches (their type is the default one, whatever the name); the whole name after a "/",
// which no host name holds, where a glob needs more than that.
std::string iconKey(const WholeNameGlobs& globs, std::string_view fileName) {
    if (globs.matches(fileName))
        return std::string("/").append(fileName);
    const std::size_t dot = fileName.find('.');
    if (dot != std::string_view::npos)
        return std::string(fileName.substr(dot));
    return globs.dotlessTailMayMatch(fileName) ? std::string("/").append(fileName) : std::string();
}

// Bounds the cache in folders full of names without a shared extension.
constexpr std::size_t maxCachedKeys = 4096;

struct KnownIcon {
    IconName icon;
    int index = -1; // in the system image lists, once asked
};

// The answers so far, by key; every use holds the lock.
class FileIconCache {
public:
    std::mutex lock;

    KnownIcon& of(std::string_view fileName) {
        std::string key = iconKey(globs_, fileName);
        if (auto known = cache_.find(key); known != cache_.end())
            return known->second;
        const QMimeType type = database_.mimeTypeForFile(
            QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())),
            QMimeDatabase::MatchExtension);
        if (cache_.size() >= maxCachedKeys)
            cache_.clear();
        KnownIcon icon{{type.iconName().toStdString(), type.genericIconName().toStdString()}};
        return cache_.emplace(std::move(key), std::move(icon)).first->second;
    }

private:
    const QMimeDatabase database_;
    const WholeNameGlobs globs_{database_};
    std::unordered_map<std::string, KnownIcon> cache_;
};

FileIconCache& fileIcons() {
    static FileIconCache cache;
    return cache;
}

} // namespace

IconName FileIconOf(std::string_view fileName) {
    FileIconCache& cache = fileIcons();
    std::lock_guard hold(cache.lock);
    return cache.of(fileName).icon;
}

int FileIconIndex(std::string_view fileName) {
    FileIconCache& cache = fileIcons();
    std::lock_guard hold(cache.lock);
    KnownIcon& known = cache.of(fileName);
    if (known.index < 0)
        known.index = SystemIconIndex(SystemImageList(true), known.icon);
    return known.index;
}

} // namespace shell

} // namespace shelltree
