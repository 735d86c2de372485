/*
 * Opens a path as a POSIX descriptor, checks with fstat that it is a regular file within the
 * caller's limit, then wraps it in a stdio stream for ReadAll. CheckRegularFile and
 * ReadRegularFile open a local RegularFile whose destructor closes it again; FileErrorText maps
 * each FileError to a message naming the path.
 */
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/NyException.h"

namespace sys {

RegularFile::~RegularFile() { Close(); }

void RegularFile::Close() {
    if (_File)
        std::fclose(_File);
    _File = nullptr;
    _Size = 0;
}

FileError RegularFile::Open(const std::string& pPath, uint64_t pMaxBytes) {
    // Releases any earlier stream, so a failed Open leaves the object with nothing open and size
    // 0.
    Close();
    // open would stop at the first NUL, so such a name is refused before any system call.
    if (pPath.find('\0') != std::string::npos)
        return FileError::NulInName;
    // Non-blocking, so that opening a FIFO without a writer returns at once; the descriptor
    // is made blocking again once it is known to be a regular file.
    const int fd = ::open(pPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FileError::CannotOpen;
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return FileError::CannotOpen;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileError::NotRegular;
    }
    // st_size is signed; a negative value counts as 0.
    const uint64_t size = info.st_size < 0 ? 0 : static_cast<uint64_t>(info.st_size);
    if (size > pMaxBytes) {
        ::close(fd);
        return FileError::TooLarge;
    }
    // Clears O_NONBLOCK so reads wait for data; if F_GETFL fails the flags stay as they are.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose closes it; only a failed fdopen leaves
    // it to close here.
    _File = ::fdopen(fd, "rb");
    if (!_File) {
        ::close(fd);
        return FileError::CannotOpen;
    }
    _Size = size;
    return FileError::None;
}

FileError RegularFile::ReadAll(std::string* pOut) {
    pOut->clear();
    if (!_File)
        return FileError::ReadError;
    pOut->resize(static_cast<size_t>(_Size));
    size_t got = 0;
    while (got < pOut->size()) {
        const size_t n = std::fread(&(*pOut)[got], 1, pOut->size() - got, _File);
        // fread gives 0 at end of file and on error alike; ferror afterwards tells them apart.
        if (n == 0)
            break;
        got += n;
    }
    pOut->resize(got);
    return std::ferror(_File) ? FileError::ReadError : FileError::None;
}

FileError CheckRegularFile(const std::string& pPath, uint64_t pMaxBytes) {
    RegularFile file;
    return file.Open(pPath, pMaxBytes);
}

std::string PrintablePath(const std::string& pPath) {
    std::string out;
    for (char c : pPath) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

std::string FileErrorText(FileError pError, const std::string& pPath, uint64_t pMaxBytes) {
    const std::string path = PrintablePath(pPath);
    switch (pError) {
    case FileError::None:
        return std::string();
    case FileError::NulInName:
        return "The file name '" + path + "' contains a NUL byte";
    case FileError::CannotOpen:
        return "Couldn't open the file '" + path + "'";
    case FileError::NotRegular:
        return "'" + path + "' is not a regular file";
    case FileError::TooLarge:
        return "The file '" + path + "' is larger than " + std::to_string(pMaxBytes) + " bytes";
    case FileError::ReadError:
        break;
    }
    return "Error reading the file '" + path + "'";
}

std::string ReadRegularFile(const std::string& pPath, uint64_t pMaxBytes, const std::string& pWhere,
                            const std::string& pCannotOpenText) {
    RegularFile file;
    FileError error = file.Open(pPath, pMaxBytes);
    // Only CannotOpen uses the caller's text; a directory, for example, fails as NotRegular and
    // raises "'<path>' is not a regular file".
    if (error == FileError::CannotOpen)
        throw NyException(pCannotOpenText, pWhere);
    std::string bytes;
    if (error == FileError::None)
        error = file.ReadAll(&bytes);
    if (error != FileError::None)
        throw NyException(FileErrorText(error, pPath, pMaxBytes), pWhere);
    return bytes;
}

}  // namespace sys
