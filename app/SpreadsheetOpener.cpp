#include "SpreadsheetOpener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

std::function<bool(const QString&)>& Opener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
}

// The desktop starts its opener without waiting for it, so an opener that finds no
// application would go unnoticed: ask first whether the file's kind has one.
bool HasDefaultApplication(const QString& path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true; // nothing to ask: let the desktop try
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(3000)) {
        query.kill();
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopOpen(const QString& path)
{
    return HasDefaultApplication(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

bool SpreadsheetOpener::open(const QString& path) { return Opener() ? Opener()(path) : DesktopOpen(path); }

void SpreadsheetOpener::setOpener(std::function<bool(const QString&)> opener) { Opener() = std::move(opener); }
