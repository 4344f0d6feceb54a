#pragma once

#include <string>
#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// One step of work, described for failure reports.
class BasicExecutionContext {
public:
    BasicExecutionContext(long contextId, const char* sourceFile, const char* functionName, int line, bool flag,
                          CKString description);

    long GetContextId() const noexcept { return m_contextId; }
    const CKString& GetSourceFile() const noexcept { return m_sourceFile; }
    const CKString& GetFunctionName() const noexcept { return m_functionName; }
    int GetLine() const noexcept { return m_line; }
    bool GetFlag() const noexcept { return m_flag; }
    const CKString& GetDescription() const noexcept { return m_description; }
    // One line: "function (file:line): description".
    CKString GetDisplayString() const;

private:
    long m_contextId;
    CKString m_sourceFile;
    CKString m_functionName;
    int m_line;
    bool m_flag;
    CKString m_description;
};

// The contexts active on one thread, outermost first.
class ExecutionContextStack {
public:
    void Push(const BasicExecutionContext& context) { m_contexts.push_back(context); }
    void Pop() {
        if (!m_contexts.empty()) m_contexts.pop_back();
    }
    std::size_t GetDepth() const noexcept { return m_contexts.size(); }
    const std::vector<BasicExecutionContext>& GetContexts() const noexcept { return m_contexts; }
    // The display strings of every context, outermost first.
    std::vector<CKString> GetTrail() const;

    // The calling thread's stack.
    static ExecutionContextStack& Current();

private:
    std::vector<BasicExecutionContext> m_contexts;
};

// Gives each thread its own execution-context stack.
class UtilitiesDllPerThreadStorage {
public:
    static ExecutionContextStack& GetExecutionContextStack() { return ExecutionContextStack::Current(); }
};

// Keeps a context pushed on the calling thread's stack for its own lifetime.
class ExecutionContextLifetime {
public:
    explicit ExecutionContextLifetime(const BasicExecutionContext& context);
    ExecutionContextLifetime(const char* sourceFile, const char* functionName, int line, CKString description,
                             long contextId = 0);
    ~ExecutionContextLifetime();
    ExecutionContextLifetime(const ExecutionContextLifetime&) = delete;
    ExecutionContextLifetime& operator=(const ExecutionContextLifetime&) = delete;

private:
    ExecutionContextStack& m_stack;
    std::size_t m_depth;
};

}  // namespace pdcore

#define PDCORE_CONCAT_INNER(a, b) a##b
#define PDCORE_CONCAT(a, b) PDCORE_CONCAT_INNER(a, b)
// Pushes a context describing the current step until the end of the enclosing scope.
#define PDCORE_EXECUTION_CONTEXT(description)                                                                \
    ::pdcore::ExecutionContextLifetime PDCORE_CONCAT(pdcoreContext_, __LINE__)(__FILE__, __func__, __LINE__, \
                                                                               (description))
