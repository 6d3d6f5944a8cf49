// Process helpers of the host program: console attachment and the UTF-16 to
// UTF-8 conversion of the command line. Main thread only.
#pragma once

#include <string>
#include <vector>

// Creates a console for a program started under a debugger and sends standard
// output and error there. Does nothing when no console can be allocated.
void AttachDebugConsole();

// The process's arguments after the program name, each as UTF-8; an argument
// that is not valid UTF-16 becomes the empty text.
std::vector<std::string> CommandLineArgumentsUtf8();

// UTF-8 of a zero-terminated wide text; the empty text for null or invalid
// UTF-16 (such as an unpaired surrogate).
std::string Utf16ToUtf8(const wchar_t* utf16_string);
