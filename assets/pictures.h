#pragma once
// The built-in pictures, drawn by code at run time: what the windows show while the
// database holds no picture of its own. Each is drawn in twips and scaled to the pixel size
// asked for (platform::twipsToPixels of the twips size), so its marks land under the
// controls laid over it.
#include <QIcon>
#include <QImage>
#include <QSize>

namespace assets {

// Main window skin: title strip with the application icon, the title and the hot-spot marks
// (tools, web page, minimise, close), the navigation bar under it and the status strip.
inline constexpr QSize kMainSkinTwips{11895, 8265};
QImage mainSkin(const QSize& pixels);

// Login window: captions for the name and password boxes, marks for minimise and close.
inline constexpr QSize kLoginPictureTwips{5100, 3855};
QImage loginPicture(const QSize& pixels);

// Desktop page picture: captions of the ten monthly figures and of today's schedule.
inline constexpr QSize kDesktopPictureTwips{11505, 6180};
QImage desktopPicture(const QSize& pixels);

// The application icon, square, `pixels` wide.
QImage appIconImage(int pixels);
QIcon appIcon();

}  // namespace assets
