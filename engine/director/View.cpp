/*
 * One owning slot holds the view: installing another destroys the previous one, so pointers from
 * current() then dangle.
 */
#include "engine/director/View.h"

namespace engine {

namespace {
std::unique_ptr<View>& slot() {
    static std::unique_ptr<View> view;
    return view;
}
}  // namespace

View* View::current() { return slot().get(); }
void View::install(std::unique_ptr<View> view) { slot() = std::move(view); }

}  // namespace engine
