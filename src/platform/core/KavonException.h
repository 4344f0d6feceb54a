#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/ExecutionContext.h"

namespace pdcore {

// Base of every failure the library raises. Carries where it was raised and the
// execution-context trail that was active there.
class KavonException : public std::exception {
public:
    using DebugHook = std::function<bool(const char* className, const CKString& message, const char* sourceFile,
                                         int line, const char* functionName, const ExecutionContextStack& stack)>;

    KavonException(const char* className, CKString message, const char* sourceFile, int line, const char* functionName,
                   const ExecutionContextStack& stack);

    const char* what() const noexcept override { return m_message.c_str(); }
    const char* GetClassName() const noexcept { return m_className; }
    const CKString& GetMessage() const noexcept { return m_message; }
    const CKString& GetSourceFile() const noexcept { return m_sourceFile; }
    int GetLine() const noexcept { return m_line; }
    const CKString& GetFunctionName() const noexcept { return m_functionName; }
    const std::vector<CKString>& GetContextTrail() const noexcept { return m_contextTrail; }
    // Class name, message, origin and the context trail, one item per line.
    CKString GetFullDisplayString() const;

    // Called by every factory before the exception is handed to the caller to throw.
    // Returns true when the hook asks to break into a debugger; a debugger that is attached
    // then gets SIGTRAP. Without a hook the answer is false.
    static bool AllowForExceptionDebug(const char* className, const CKString& message, const char* sourceFile, int line,
                                       const char* functionName, const ExecutionContextStack& stack);
    // Installs a hook; returns the previous one. An empty hook restores the default.
    static DebugHook SetExceptionDebugHook(DebugHook hook);

protected:
    // Runs the debug hook and logs "*Throwing* <class name>: <message>".
    static void AnnounceThrow(const char* className, const CKString& message, const char* sourceFile, int line,
                              const char* functionName, const ExecutionContextStack& stack);

private:
    const char* m_className;
    CKString m_message;
    CKString m_sourceFile;
    int m_line;
    CKString m_functionName;
    std::vector<CKString> m_contextTrail;
};

// Every exception class of the library, each with its factory GetException<Name>
// (or Get<Name> for names that do not start with "Exception").
#define PDCORE_EXCEPTION_CLASSES(X)               \
    X(ExceptionFeatureIsOfADifferentType)         \
    X(ExceptionUnknownKeyRequest)                 \
    X(ExceptionIndexOutOfBounds)                  \
    X(ExceptionAttributeValueTypeMismatch)        \
    X(ExceptionInappropriateAttributeId)          \
    X(ExceptionDuplicateDictionaryIndexEntry)     \
    X(ExceptionFeatureNotFound)                   \
    X(ExceptionMaximumSpecialPageItemsExceeded)   \
    X(ExceptionInvalidAttributeOperationParamter) \
    X(ExceptionIteratorOutOfBounds)               \
    X(ExceptionUnhandledSyntax)                   \
    X(ExceptionDuplicateAttributeId)              \
    X(ExceptionFromGreaterThanToRange)            \
    X(ExceptionNotAKvnCustomSize)                 \
    X(ExceptionOutOfMemory)                       \
    X(ExceptionDelayLoadDllLoadFailure)           \
    X(JtmlParseException)                         \
    X(ExceptionUserFailure)                       \
    X(ExceptionOperatingSystemFailure)            \
    X(ExceptionInvalidArgument)                   \
    X(ExceptionCorruptData)                       \
    X(ExceptionXmlFailure)                        \
    X(ExceptionRegistryFailure)                   \
    X(ExceptionFileNotFound)                      \
    X(ExceptionNetworkFailure)

#define PDCORE_DECLARE_EXCEPTION(Name)                                                                          \
    class Name : public KavonException {                                                                        \
    public:                                                                                                     \
        Name(CKString message, const char* sourceFile, int line, const char* functionName,                      \
             const ExecutionContextStack& stack)                                                                \
            : KavonException(#Name, std::move(message), sourceFile, line, functionName, stack) {}               \
        static Name Create(const CKString& message, const char* sourceFile, int line, const char* functionName, \
                           const ExecutionContextStack& stack) {                                                \
            AnnounceThrow(#Name, message, sourceFile, line, functionName, stack);                               \
            return Name(message, sourceFile, line, functionName, stack);                                        \
        }                                                                                                       \
    };                                                                                                          \
    inline Name Get##Name(const CKString& message, const char* sourceFile, int line, const char* functionName,  \
                          const ExecutionContextStack& stack) {                                                 \
        return Name::Create(message, sourceFile, line, functionName, stack);                                    \
    }

PDCORE_EXCEPTION_CLASSES(PDCORE_DECLARE_EXCEPTION)

}  // namespace pdcore

// Raises ExceptionClass with a message through its factory, from the current function.
#define PDCORE_THROW(ExceptionClass, message)                                       \
    throw ::pdcore::ExceptionClass::Create((message), __FILE__, __LINE__, __func__, \
                                           ::pdcore::ExecutionContextStack::Current())
// The same, naming the function explicitly (texts such as "Dictionary::AddEntry").
#define PDCORE_THROW_FROM(ExceptionClass, functionName, message)                          \
    throw ::pdcore::ExceptionClass::Create((message), __FILE__, __LINE__, (functionName), \
                                           ::pdcore::ExecutionContextStack::Current())
