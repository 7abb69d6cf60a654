#pragma once

#include <string>

namespace kavren {

// The two categories of the locale that the program uses, taken from the environment:
// LC_CTYPE, the character set of names and texts, and LC_MESSAGES, the language of the
// system's error texts. Nothing else of the locale is used: the program writes its numbers,
// dates and times itself, always with a point. Setting a category reads the locale's files,
// so a run that needs neither is spared it.

// Takes both categories from the environment now (setlocale(category, "")): for the program
// on the terminal, which needs its character set before the terminal is set up.
void takeTheLocale();

// Has each category taken from the environment just before its first use instead, once: a
// run whose names and texts are all ASCII and that makes no system error text reads no
// locale. Without this call or takeTheLocale the categories stay as the process has set them
// (as in tests, which set the locale they need).
void takeTheLocaleWhenNeeded();

// Takes LC_CTYPE now when it is to be taken at its first use and has not been: called before
// the character set is looked at (see LocaleCharset::current).
void needCharacterType();

// The system's text for the error code `code` (strerror), in the language of the locale's
// messages: LC_MESSAGES, and LC_CTYPE that its text is written in, taken first where they are
// to be taken at their first use.
std::string systemErrorText(int code);

}  // namespace kavren
