/*
 * Keeps a per-thread stack of execution contexts. ExecutionContextLifetime pushes a context when
 * it is built and unwinds the stack when it is destroyed. Each context renders as one line for
 * failure reports.
 */
#include "pdcore/platform/core/ExecutionContext.h"

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

// Null file or function names become empty text through CKString's pointer constructor.
BasicExecutionContext::BasicExecutionContext(long contextId, const char* sourceFile, const char* functionName, int line,
                                             bool flag, CKString description)
    : m_contextId(contextId),
      m_sourceFile(sourceFile),
      m_functionName(functionName),
      m_line(line),
      m_flag(flag),
      m_description(std::move(description)) {}

CKString BasicExecutionContext::GetDisplayString() const {
    return KavonUtilities::SafeFormatString("%s (%s:%d): %s", m_functionName.c_str(), m_sourceFile.c_str(), m_line,
                                            m_description.c_str());
}

std::vector<CKString> ExecutionContextStack::GetTrail() const {
    std::vector<CKString> trail;
    trail.reserve(m_contexts.size());
    for (const auto& context : m_contexts) trail.push_back(context.GetDisplayString());
    return trail;
}

ExecutionContextStack& ExecutionContextStack::Current() {
    // thread_local gives each thread its own stack, built the first time that thread asks for it.
    thread_local ExecutionContextStack stack;
    return stack;
}

// m_stack is declared before m_depth, so the depth read here is the one from before this context
// is pushed.
ExecutionContextLifetime::ExecutionContextLifetime(const BasicExecutionContext& context)
    : m_stack(ExecutionContextStack::Current()), m_depth(m_stack.GetDepth()) {
    m_stack.Push(context);
}

ExecutionContextLifetime::ExecutionContextLifetime(const char* sourceFile, const char* functionName, int line,
                                                   CKString description, long contextId)
    : ExecutionContextLifetime(
          BasicExecutionContext(contextId, sourceFile, functionName, line, false, std::move(description))) {}

ExecutionContextLifetime::~ExecutionContextLifetime() {
    // Pop back to where this lifetime started, even if an inner context leaked.
    while (m_stack.GetDepth() > m_depth) m_stack.Pop();
}

}  // namespace pdcore
