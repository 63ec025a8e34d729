#pragma once

// The languages the program speaks. German is the one its texts are written in.
enum class TLanguage { German, English };
