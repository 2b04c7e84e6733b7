/*
 * Keeps one FontMeasures per drawing thread for each device resolution, font family, point size
 * and weight. Each is built on first request, and since none is removed, later calls return a
 * reference to the same one.
 */
#include "EspelhoCanvas.h"

#include <QPaintDevice>

#include <map>
#include <memory>
#include <tuple>

namespace quorrin::report {

const FontMeasures& MeasuresOf(const QFont& font, const QPaintDevice* device)
{
    using Key = std::tuple<int, QString, double, bool>;
    thread_local std::map<Key, std::unique_ptr<FontMeasures>> known;
    Key key{device->logicalDpiY(), font.family(), font.pointSizeF(), font.bold()};
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(std::move(key), std::make_unique<FontMeasures>(font, device)).first;
    return *found->second;
}

} // namespace quorrin::report
