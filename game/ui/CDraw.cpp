#include "ui/CDraw.h"

CDraw* CDraw::GetInstance() {
    static CDraw instance;
    return &instance;
}
