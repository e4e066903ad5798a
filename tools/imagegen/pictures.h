#pragma once
// The program's pictures, drawn from simple shapes in the UI colours, so that no font or
// display is needed while building.

#include <QImage>
#include <QSize>

namespace Pictures {

/// The window icon at one of its sizes: a square image with transparent corners.
QImage appIcon(int size);

/// The splash screen: the ORVO wordmark on the dark brand background.
QImage brandLogo(const QSize &size);

/// Tool-bar icon of the search action: a magnifying glass on transparent ground.
QImage searchIcon(const QSize &size);

/// Tool-bar icon of the clear action: an eraser over a line, on transparent ground.
QImage clearIcon(const QSize &size);

/// Calm background of the device page, without alpha (saved as a 24-bit bitmap).
QImage pageBackground(const QSize &size);

} // namespace Pictures
