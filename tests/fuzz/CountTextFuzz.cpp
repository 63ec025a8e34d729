// The count text of "Create Nodes": any text is either one 32-bit integer or refused with the
// message the error dialog shows; an accepted value reads back from its decimal form.
#include "base/IntConv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> value = TryStrToInt(text);
    try {
        const std::int32_t strict = StrToInt(text);
        if (!value || strict != *value)
            std::abort();
    } catch (const EConvertError& error) {
        // The message is read as a C string: a text with a NUL ends there.
        const std::string message = "'" + text + "' ist kein gültiger Integerwert";
        if (value || error.what() != std::string(message.c_str()))
            std::abort();
    }
    if (value && TryStrToInt(IntToStr(*value)) != value)
        std::abort();
    return 0;
}
