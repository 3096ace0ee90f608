/*
 * On awake, switches the referenced root to FixedHeight when LxGlobals::isiPhone8() holds;
 * otherwise its scaling stays as it was.
 */
#include "foundation/scene/AdjustUIRoot.h"

#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/state/LxGlobals.h"

using namespace hv;

HV_REGISTER_COMPONENT(AdjustUIRoot);

void AdjustUIRoot::fields(Fields& f) { f("m_Root", m_Root); }

void AdjustUIRoot::awake() {
    UIRoot* root = m_Root.get();
    if (root && LxGlobals::isiPhone8()) root->setScaling(UIRoot::Scaling::FixedHeight);
}
