#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdcore/platform/system/KDateTime.h"

namespace pdcore {
class DataModelManager;
}

namespace pdcore::cli {

// The options that put a restriction document in force for a command that builds a model:
// --restrictions FILE, --at "YYYY-MM-DD HH:MM" (the local time of the job), --user NAME and
// --app NAME (who prints, and from which application).
class RestrictionOptions {
public:
    // The help paragraph of the options.
    static const char* kHelp;

    // Takes args[i] (and its value, advancing i) when it is one of the options; false otherwise.
    // A missing value is a UsageError, a time in another form a BadValue.
    bool Consume(const std::vector<std::string>& args, std::size_t& i);
    // Takes one option by name ("--at") with its value; false for another name.
    bool Take(const std::string& name, const std::string& value);

    bool HasDocument() const noexcept { return m_file.has_value(); }
    const std::optional<std::string>& GetFile() const noexcept { return m_file; }
    // The job's context (time, user, application) for the model's restrictions.
    void PrepareModel(DataModelManager& manager) const;
    // After population: states the job's context, reads the document and lets its restrictions act
    // on the settings. An unreadable or malformed document is a BadValue.
    void ApplyTo(DataModelManager& manager) const;
    // "YYYY-MM-DD HH:MM" (or with ":SS", or a "T" between date and time).
    static KDateTime ParseTime(const std::string& text);

private:
    std::optional<std::string> m_file;
    std::optional<std::string> m_user;
    std::optional<std::string> m_application;
    std::optional<KDateTime> m_at;
};

}  // namespace pdcore::cli
