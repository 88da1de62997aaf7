// Feeds arbitrary bytes to the recovery journal's reader. Whatever it
// reads must write back to exactly the same bytes (the format has one
// spelling for each journal); anything else must be refused with the
// journal's own errors, never read past its end.
#include "fuzz/FuzzCheck.h"
#include "store/Exceptions.h"
#include "store/RecoveryJournal.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const TRecoveryJournal journal = TRecoveryJournal::Decode(bytes);
        Require(journal.Encode() == bytes, "journal fuzz", "a journal read back does not write the same bytes");
    } catch (const EJournalDamaged&) {
    } catch (const EJournalVersion&) {
    }
    return 0;
}
