#pragma once
// The result of reading or writing a file: the value, or a text that names what was wrong
// ("picture 2: header claims 60000 x 60000 pixels, 3000 bytes left"). The text is for logs,
// tools and tests; the windows show their own catalogue message instead, except for a failed
// save, where the system's reason ("/x/a.tPRJ: No space left on device") is what the user needs.

#include <optional>
#include <string>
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

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only on success.
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    // Empty on success.
    const std::string& error() const { return m_error; }

private:
    FileResult() = default;
    std::optional<T> m_value;
    std::string m_error;
};

struct Done { };
// A write that has nothing to return but success.
using FileStatus = FileResult<Done>;

} // namespace tarvik
