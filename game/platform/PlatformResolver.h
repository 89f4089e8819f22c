#pragma once
// How the call functions reach the platform side: a static method is looked up by
// class name, method name and JNI signature, then called. The JNI side resolves
// against a real Java class, the desktop side against a table of C++ functions;
// both treat a failed lookup the same way: nothing is called, the call reports
// false and the call function hands back its empty result.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

// One static method of a platform class, as JNI names it.
struct PlatformMethod {
    const char* cls;   // "com/rizar/assist/G"
    const char* name;  // "ShowVideoAD"
    const char* sig;   // "(I)V"
};

class PlatformResolver {
public:
    virtual ~PlatformResolver() = default;

    // Each returns false when the method could not be found; then nothing was
    // called and `out` is left alone.
    virtual bool callVoid(const PlatformMethod& method) = 0;
    virtual bool callVoidInt(const PlatformMethod& method, int a) = 0;
    virtual bool callVoidString(const PlatformMethod& method, const std::string& utf8) = 0;
    virtual bool callInt(const PlatformMethod& method, int& out) = 0;
    virtual bool callBool(const PlatformMethod& method, bool& out) = 0;
    virtual bool callString(const PlatformMethod& method, std::string& utf8Out) = 0;
};

// The side the call functions use. With none installed every lookup fails, so a
// build without a platform side still runs (and says so once per call).
void SetPlatformResolver(PlatformResolver* resolver);
PlatformResolver* GetPlatformResolver();

// The desktop platform side: C++ functions keyed by (class, method, signature).
// A function registered under a signature is only reached by the call shape that
// signature describes; any other lookup is a miss, logged in one line, exactly
// as JNI would fail to find the method.
class TableResolver : public PlatformResolver {
public:
    using VoidFn = std::function<void()>;
    using VoidIntFn = std::function<void(int)>;
    using VoidStringFn = std::function<void(const std::string&)>;
    using IntFn = std::function<int()>;
    using BoolFn = std::function<bool()>;
    using StringFn = std::function<std::string()>;
    using Function = std::variant<VoidFn, VoidIntFn, VoidStringFn, IntFn, BoolFn, StringFn>;

    // Registers (or replaces) one method.
    void add(const std::string& cls, const std::string& name, const std::string& sig, Function fn);
    size_t size() const { return table_.size(); }
    void clear() { table_.clear(); }

    // Every call that reached a function, as "Name(args)", in call order.
    void setCallLog(std::vector<std::string>* log) { log_ = log; }

    // Implements PlatformResolver.
    bool callVoid(const PlatformMethod& method) override;
    bool callVoidInt(const PlatformMethod& method, int a) override;
    bool callVoidString(const PlatformMethod& method, const std::string& utf8) override;
    bool callInt(const PlatformMethod& method, int& out) override;
    bool callBool(const PlatformMethod& method, bool& out) override;
    bool callString(const PlatformMethod& method, std::string& utf8Out) override;

private:
    template <class F>
    const F* find(const PlatformMethod& method) const;
    void record(const PlatformMethod& method, const std::string& args);

    std::map<std::tuple<std::string, std::string, std::string>, Function> table_;
    std::vector<std::string>* log_ = nullptr;
};

// One line on the platform log for a method that is not there.
void LogPlatformMiss(const PlatformMethod& method, const char* why);

// Java strings are UTF-16; the game's are UTF-8. Malformed input (a stray byte,
// an unpaired surrogate) becomes U+FFFD instead of being passed on.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
