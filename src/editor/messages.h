#pragma once

#include <string_view>

namespace kavren {

// The messages that the editor's pages show on the message line.
inline constexpr std::string_view IllegalRealNumber = "Illegal real number";
inline constexpr std::string_view IllegalDependency = "Illegal dependency";
inline constexpr std::string_view NoPreviousPage = "No previous page";
inline constexpr std::string_view NoFollowingPage = "No following page";
inline constexpr std::string_view NeedComponentName = "Need component name";
inline constexpr std::string_view TooBig = "Too big - limit is 1.0e18";
inline constexpr std::string_view ParametersCantDecrease = "Parameters can't decrease";

// The reminder of Ctrl-G that the component pages keep at column 60 of the message line.
inline constexpr std::string_view GraphicsHint = "Ctrl-G for graphics";
inline constexpr int GraphicsHintColumn = 60;

}  // namespace kavren
