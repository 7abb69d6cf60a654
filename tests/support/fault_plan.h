#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/file_faults.h"

namespace kavren::test {

// The system's error code a failure of each kind of file operation is given.
inline int faultCodeOf(FileOperation operation) {
    switch (operation) {
        case FileOperation::Open:
        case FileOperation::Create:
            return EACCES;
        case FileOperation::Write:
            return ENOSPC;
        case FileOperation::Permissions:
            return EPERM;
        case FileOperation::Rename:
        case FileOperation::Link:
        case FileOperation::Remove:
            return EBUSY;
        case FileOperation::Read:
        case FileOperation::Sync:
        case FileOperation::Close:
            return EIO;
    }
    return EIO;
}

// Notes every file operation once armed, and fails the one numbered `failAt` (from 1) with
// the code of its kind; with 0 it only notes them.
class FaultPlan : public FileFaults {
  public:
    struct Operation {
        FileOperation kind;
        std::string path;
    };

    explicit FaultPlan(int failAt = 0, bool armedFromStart = false)
        : failAt_(failAt), armed_(armedFromStart) {
        setFileFaults(this);
    }
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;
    ~FaultPlan() override { setFileFaults(nullptr); }

    void arm() { armed_ = true; }

    int before(FileOperation operation, std::string_view path) override {
        if (!armed_) {
            return 0;
        }
        seen_.push_back({operation, std::string(path)});
        return static_cast<int>(seen_.size()) == failAt_ ? faultCodeOf(operation) : 0;
    }

    const std::vector<Operation>& seen() const { return seen_; }
    // "create DEMO.DAT.1a2b3c4d.tmp", for traces.
    static std::string describe(const Operation& operation) {
        return std::string(fileOperationName(operation.kind)) + " " + operation.path;
    }

  private:
    int failAt_;
    bool armed_;
    std::vector<Operation> seen_;
};

// Makes each of `operations` (as a counting plan saw them) fail in turn: `body` runs once
// per operation, with that operation and a fresh plan that fails it, under a trace naming it.
template <class Body>
void failEachInTurn(const std::vector<FaultPlan::Operation>& operations, Body body) {
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const FaultPlan::Operation& operation = operations[i];
        SCOPED_TRACE(FaultPlan::describe(operation));
        FaultPlan plan(static_cast<int>(i) + 1);
        body(operation, plan);
    }
}

}  // namespace kavren::test
