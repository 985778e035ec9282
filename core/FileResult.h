#pragma once
// The result of reading or writing a file: the value, or a text that names what was wrong
// ("picture 2: header claims 60000 x 60000 pixels, 3000 bytes left"). The text is for logs,
// tools and tests; the windows show their own catalogue message instead, except for a failed
// save, where the system's reason ("/x/a.tPRJ: No space left on device") is what the user needs.
// Where the system refused an open or a read, the failure also carries the system's reason as a
// portable code (std::errc, generic category), which callers sort by instead of by its words:
// those differ between systems ("No such file or directory", "The system cannot find the file
// specified.").

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace tarvik {

template <typename T> class FileResult {
public:
    static FileResult success(T value)
    {
        FileResult result;
        result.m_value.emplace(std::move(value));
        return result;
    }
    static FileResult failure(std::string error)
    {
        FileResult result;
        result.m_error = std::move(error);
        return result;
    }
    static FileResult failure(std::string error, std::error_code systemError)
    {
        FileResult result = failure(std::move(error));
        result.m_systemError = systemError;
        return result;
    }
    // The failure of a step, passed on: `prefix` before its text, its system code kept.
    template <typename U> static FileResult failureFrom(const FileResult<U>& cause, std::string_view prefix = {})
    {
        return failure(std::string(prefix) + cause.error(), cause.systemError());
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only on success.
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    // Empty on success.
    const std::string& error() const { return m_error; }
    // Empty unless the system refused an open or a read.
    const std::error_code& systemError() const { return m_systemError; }

private:
    FileResult() = default;
    std::optional<T> m_value;
    std::string m_error;
    std::error_code m_systemError;
};

struct Done { };
// A write that has nothing to return but success.
using FileStatus = FileResult<Done>;

} // namespace tarvik
