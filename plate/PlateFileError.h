#pragma once
#include <stdexcept>

// A plate file that cannot be read or written; the text names the fault.
class EPlateFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
