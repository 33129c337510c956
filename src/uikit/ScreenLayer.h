#pragma once
// The layers the host opens screens at.

namespace starbase {

namespace ScreenLayer {

inline constexpr int Page = 10000;   // full-screen pages
inline constexpr int Popup = 15000;  // ordinary popups
inline constexpr int Notice = 25000; // notices and the download confirmation, above every popup

} // namespace ScreenLayer

} // namespace starbase
