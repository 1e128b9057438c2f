#include "FileIcons.h"

#include <QMimeDatabase>
#include <mutex>
#include <unordered_map>

namespace shell {

namespace {

// Everything from the first dot after the first character ("a.tar.gz" -> ".tar.gz"); names
// without one are their own key. Case is kept: some extensions differ only in case.
std::string cacheKey(std::string_view fileName) {
    const std::size_t dot = fileName.find('.', 1);
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(dot));
}

// Bounds the cache in folders full of names without a shared extension.
constexpr std::size_t maxCachedKeys = 4096;

} // namespace

IconName FileIconOf(std::string_view fileName) {
    static std::mutex mutex;
    static std::unordered_map<std::string, IconName> cache;
    std::string key = cacheKey(fileName);
    std::lock_guard lock(mutex);
    if (auto known = cache.find(key); known != cache.end())
        return known->second;
    static const QMimeDatabase database;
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
