#include "shell/FileIcons.h"

#include "shell/NameOrder.h"

#include <QMimeDatabase>
#include <fnmatch.h>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// The MIME globs whose answer depends on more than a name's extension key ("CMakeLists.txt",
// "Makefile.*", "README*"). The test errs towards matching, which only costs a lookup.
class WholeNameGlobs {
public:
    explicit WholeNameGlobs(const QMimeDatabase& database) {
        for (const QMimeType& type : database.allMimeTypes())
            for (const QString& glob : type.globPatterns()) {
                const std::string pattern = glob.toStdString();
                if (!hasWildcard(pattern))
                    names_.insert(FoldedName(pattern));
                else if (!matchedByExtensionAlone(pattern))
                    patterns_.push_back(pattern);
            }
    }

    bool matches(std::string_view fileName) const {
        const std::string name(fileName);
        if (names_.contains(FoldedName(name)))
            return true;
        for (const std::string& pattern : patterns_)
            if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
                return true;
        return false;
    }

private:
    std::unordered_set<std::string> names_; // case-folded
    std::vector<std::string> patterns_;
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
    std::string key =
        wholeNameGlobs.matches(fileName) ? "/" + std::string(fileName) : extensionKey(fileName);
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
