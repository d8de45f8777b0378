#pragma once

// How a document's bytes map to characters: valid UTF-8 (or new), or one
// character per byte (windows-1252 for letter case).
enum class TextEncoding { Utf8, SingleByte };
