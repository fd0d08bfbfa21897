#pragma once
// An atomic batch on the database of a connection string: every write made through the
// store between its start and commit() reaches the file as one unit. Leaving the scope
// without commit(), or a write that fails inside it, rolls the whole batch back and leaves
// the file as it was. A batch opened inside another joins it.
#include <memory>
#include <string>

namespace store {

namespace detail {
class SharedDatabase;
}

class AtomicBatch {
public:
    explicit AtomicBatch(const std::string& connectionString);
    ~AtomicBatch();
    AtomicBatch(const AtomicBatch&) = delete;
    AtomicBatch& operator=(const AtomicBatch&) = delete;

    // Throws jet::Error (Refused) when a failed write has already rolled the batch back.
    void commit();

private:
    std::shared_ptr<detail::SharedDatabase> shared_;
    bool done_ = false;
};

}  // namespace store
