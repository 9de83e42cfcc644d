#pragma once
// The method summary: which analyses of the project have run and, for each
// pile method, the totals of its last run. Stored as section "Summary" of the
// project file.

#include "core/analysis_index.h"

#include <array>
#include <cstdint>
#include <string>

namespace sondrix {

class IniFile;

// The program version that wrote a project file, as its header says; this
// program's own where the header does not tell.
WriterVersion ProjectFileWriter(IniFile& ini, const std::string& fileName);

class SummaryClass {
public:
    // Pile entries are indexed by SummaryIndex 1..6, profiling entries 1..3.
    // Every accessor throws std::out_of_range for an index outside those bounds.
    static constexpr int32_t kPileLb = 1;
    static constexpr int32_t kPileUb = kPileMethodCount;
    static constexpr int32_t kProfileLb = 1;
    static constexpr int32_t kProfileUb = kProfileMethodCount;

    // False when the section is missing, short or holds a value that is
    // not one (a total that is no finite number, a used flag that is no
    // Boolean); what was read is kept. The entry of an analysis newer than
    // the file's writer (ProjectFileWriter) may be missing: it is read as
    // not used.
    bool Load_from(IniFile& ini, const std::string& fileName);
    void Save_to(IniFile& ini, const std::string& fileName) const;

    const std::string& Method(int32_t index) const;
    void SetMethod(int32_t index, const std::string& name);
    // The WindowIndex of the pile method; not stored in the file.
    int32_t MethodIndex(int32_t index) const;
    void SetMethodIndex(int32_t index, int32_t windowIndex);
    bool Used(int32_t index) const;
    void SetUsed(int32_t index, bool used);
    // Totals in kN; R is stored under the key prefix "Ru".
    float Rt(int32_t index) const;
    void SetRt(int32_t index, float value);
    float Rs(int32_t index) const;
    void SetRs(int32_t index, float value);
    float R(int32_t index) const;
    void SetR(int32_t index, float value);
    // Marks the pile entry as not used; its totals stay.
    void Reset(int32_t index);

    const std::string& ProfileMethod(int32_t index) const;
    void SetProfileMethod(int32_t index, const std::string& name);
    bool ProfileUsed(int32_t index) const;
    void SetProfileUsed(int32_t index, bool used);

    // An analysis whose results were dropped while what the user gave it
    // (its parameters, its soil layers) stands: the project file keeps that
    // all the same, so nothing typed is lost with the results. Not stored in
    // the section; a fresh summary keeps none.
    bool InputsKept(const AnalysisRow& analysis) const;
    void SetInputsKept(const AnalysisRow& analysis, bool kept);

    // The pile methods' names and their window indices, as the program sets
    // them at start-up.
    void FillMethodTable();

private:
    struct PileEntry {
        std::string Method;
        int32_t MethodIndex = 0;
        bool Used = false;
        float Rt = 0;
        float Rs = 0;
        float R = 0;
        bool InputsKept = false;
    };
    struct ProfileEntry {
        std::string Method;
        bool Used = false;
        bool InputsKept = false;
    };

    PileEntry& pile(int32_t index);
    const PileEntry& pile(int32_t index) const;
    ProfileEntry& profile(int32_t index);
    const ProfileEntry& profile(int32_t index) const;

    std::array<PileEntry, kPileMethodCount> piles_{};
    std::array<ProfileEntry, kProfileMethodCount> profiles_{};
};

} // namespace sondrix
