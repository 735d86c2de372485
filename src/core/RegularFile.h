#pragma once
// Opening the files that the engine reads. Only regular files are opened: a directory, a
// FIFO or a device is refused at once (a FIFO never blocks the opening), and so is a name
// with a NUL byte inside, which the system would cut short. The size is read once, when the
// file is opened, and checked against the caller's limit before anything is allocated.
//
//   sys::RegularFile file;
//   sys::FileError e = file.Open(path, 16 << 20);
//   if (e != sys::FileError::None)
//       throw NyException(sys::FileErrorText(e, path, 16 << 20), where);
//   std::string bytes;
//   file.ReadAll(&bytes);
//
// or in one call that throws an NyException with the text of the failure:
//
//   std::string bytes = sys::ReadRegularFile(path, 16 << 20, where, "Couldn't open '" + path + "'");
#include <cstdint>
#include <cstdio>
#include <string>

namespace sys {

enum class FileError { None, NulInName, CannotOpen, NotRegular, TooLarge, ReadError };

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens pPath for reading when it names a regular file of at most pMaxBytes bytes.
    FileError Open(const std::string& pPath, uint64_t pMaxBytes);
    // The size found when the file was opened.
    uint64_t Size() const { return _Size; }
    // The open file, positioned at its start; null when none is open.
    std::FILE* Handle() const { return _File; }
    // Reads the whole file, never more than Size() bytes (a file that grew meanwhile is cut
    // at its old size; one that shrank gives what is left).
    FileError ReadAll(std::string* pOut);
    void Close();

private:
    std::FILE* _File = nullptr;
    uint64_t _Size = 0;
};

// Opens and closes the file: for libraries that open files by name themselves.
FileError CheckRegularFile(const std::string& pPath, uint64_t pMaxBytes);

// The text of a failure, naming the file (NUL bytes shown as "\0") and the limit.
std::string FileErrorText(FileError pError, const std::string& pPath, uint64_t pMaxBytes);

// The path with every NUL byte written as "\0", for texts.
std::string PrintablePath(const std::string& pPath);

// Reads a whole regular file. A file that cannot be opened raises pCannotOpenText (the
// reader's own text); every other failure raises FileErrorText. pWhere names the reader.
std::string ReadRegularFile(const std::string& pPath, uint64_t pMaxBytes, const std::string& pWhere,
                            const std::string& pCannotOpenText);

}  // namespace sys
