/*
 * Runs a step so its failure is shown once under its tag: RunCommand shows the tagged error and
 * returns false, then TaggedStep throws a reported error, which TaggedRoutine's own RunCommand
 * turns into false.
 */
#include "TaggedStep.h"

#include "GuardedCommand.h"
#include "KtError.h"

namespace framegrab {

void TaggedStep(const QString& tag, const std::function<void()>& step)
{
    const bool done = framework::RunCommand([&] {
        try {
            step();
        } catch (const framework::KtError& e) {
            // An error already reported is rethrown as is, so it is neither tagged again nor shown
            // twice.
            if (e.reported())
                throw;
            throw framework::KtError(tag + e.message());
        } catch (const std::exception& e) {
            throw framework::KtError(tag + framework::ErrorText(e));
        }
    });
    if (!done)
        throw framework::KtError(tag, true);
}

bool TaggedRoutine(const QString& tag, const std::function<void()>& step)
{
    return framework::RunCommand([&] { TaggedStep(tag, step); });
}

}  // namespace framegrab
