// The library code that throws from inside the compiler's libc++.a. That archive was compiled
// without exceptions, so where it would throw it aborts instead: std::string's members that the
// headers leave to the archive, std::stoi and its kin, a stream whose exceptions() are set, and the
// helpers that the headers call to throw. Compiled here with exceptions, against the compiler's own
// headers, and linked over those parts of the archive (build-runtime.mjs), they throw what a
// native libc++ throws, with its messages.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

_LIBCPP_BEGIN_NAMESPACE_STD

// std::string and std::wstring: the members that the headers declare as instantiated in the
// library, from the headers' own list, as the library's own build instantiates them.
#define INSTANTIATE(...) template _LIBCPP_EXPORTED_FROM_ABI __VA_ARGS__;
#ifdef _LIBCPP_ABI_STRING_OPTIMIZED_EXTERNAL_INSTANTIATION
_LIBCPP_STRING_UNSTABLE_EXTERN_TEMPLATE_LIST(INSTANTIATE, char)
_LIBCPP_STRING_UNSTABLE_EXTERN_TEMPLATE_LIST(INSTANTIATE, wchar_t)
#else
_LIBCPP_STRING_V1_EXTERN_TEMPLATE_LIST(INSTANTIATE, char)
_LIBCPP_STRING_V1_EXTERN_TEMPLATE_LIST(INSTANTIATE, wchar_t)
#endif
#undef INSTANTIATE
template _LIBCPP_EXPORTED_FROM_ABI string operator+
    <char, char_traits<char>, allocator<char> >(char const*, string const&);

namespace {

[[noreturn]] void out_of_range_in(const char* function) {
    throw out_of_range(string(function) + ": out of range");
}

[[noreturn]] void no_conversion_in(const char* function) {
    throw invalid_argument(string(function) + ": no conversion");
}

// One of strtol and its kin (an integer one with its base, a floating one without), given the
// text's start and where to store its end. A result out of the type's range (errno ERANGE) is
// out_of_range, no number at the start is invalid_argument. The caller's errno is left as it was.
template <class Value, class Char, class... Base>
Value convert(const char* function, const basic_string<Char>& text, size_t* index,
              Value (*convert_text)(const Char*, Char**, Base...), Base... base) {
    const Char* const start = text.c_str();
    Char* end = nullptr;
    const int caller_errno = errno;
    errno = 0;
    const Value value = convert_text(start, &end, base...);
    const int error = errno;
    errno = caller_errno;
    if (error == ERANGE) out_of_range_in(function);
    if (end == start) no_conversion_in(function);
    if (index) *index = static_cast<size_t>(end - start);
    return value;
}

// stoi reads a long, as strtol does, and then checks that it fits an int.
int checked_int(long value) {
    if (value < INT_MIN || value > INT_MAX) out_of_range_in("stoi");
    return static_cast<int>(value);
}

}  // namespace

// clang-format off
int stoi(const string& s, size_t* i, int base) { return checked_int(convert("stoi", s, i, strtol, base)); }
long stol(const string& s, size_t* i, int base) { return convert("stol", s, i, strtol, base); }
unsigned long stoul(const string& s, size_t* i, int base) { return convert("stoul", s, i, strtoul, base); }
long long stoll(const string& s, size_t* i, int base) { return convert("stoll", s, i, strtoll, base); }
unsigned long long stoull(const string& s, size_t* i, int base) { return convert("stoull", s, i, strtoull, base); }
float stof(const string& s, size_t* i) { return convert("stof", s, i, strtof); }
double stod(const string& s, size_t* i) { return convert("stod", s, i, strtod); }
long double stold(const string& s, size_t* i) { return convert("stold", s, i, strtold); }

int stoi(const wstring& s, size_t* i, int base) { return checked_int(convert("stoi", s, i, wcstol, base)); }
long stol(const wstring& s, size_t* i, int base) { return convert("stol", s, i, wcstol, base); }
unsigned long stoul(const wstring& s, size_t* i, int base) { return convert("stoul", s, i, wcstoul, base); }
long long stoll(const wstring& s, size_t* i, int base) { return convert("stoll", s, i, wcstoll, base); }
unsigned long long stoull(const wstring& s, size_t* i, int base) { return convert("stoull", s, i, wcstoull, base); }
float stof(const wstring& s, size_t* i) { return convert("stof", s, i, wcstof); }
double stod(const wstring& s, size_t* i) { return convert("stod", s, i, wcstod); }
long double stold(const wstring& s, size_t* i) { return convert("stold", s, i, wcstold); }
// clang-format on

// Every change of a stream's state comes here: a state that its exceptions() name throws.
void ios_base::clear(iostate state) {
    __rdstate_ = __rdbuf_ ? state : state | badbit;
    if ((__rdstate_ & __exceptions_) != 0) throw failure("ios_base::clear");
}

// The helpers that the headers' inline code calls to throw.
void __throw_runtime_error(const char* message) {
    throw runtime_error(message);
}

void __throw_system_error(int error, const char* message) {
    throw system_error(error_code(error, system_category()), message);
}

void __throw_bad_alloc() {
    throw bad_alloc();
}

_LIBCPP_END_NAMESPACE_STD
