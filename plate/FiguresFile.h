#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>

// A figures file that cannot be written; the text gives the file and the reason.
class EFiguresFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A CSV file of figures: the header row on opening, then the rows of each frame, each handed to
// the system at once, so that a full disk shows at the frame it happens and the rows before
// stay whole. Every method raises EFiguresFileError on a failed write, the file closed then.
class TFiguresFile {
  public:
    // header and rows are whole lines, each with its line end.
    TFiguresFile(const std::string& path, const std::string& header);
    // Closes the file; an error then goes unreported (call Close to see it).
    ~TFiguresFile();
    TFiguresFile(const TFiguresFile&) = delete;
    TFiguresFile& operator=(const TFiguresFile&) = delete;

    void Append(const std::string& rows);
    void Close();
    const std::string& Path() const { return FPath; }

  private:
    void Write(const std::string& text);
    [[noreturn]] void Fail(int error);

    std::string FPath;
    std::FILE* FFile = nullptr;
};
