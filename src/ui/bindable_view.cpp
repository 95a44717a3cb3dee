/*
 * Binds with an empty set of attributes, so only the nodes below fill the fields.
 */
#include "ui/bindable_view.h"

#include "base/type_name.h"

void BindableView::Bind(BindableView& target) {
  Attributes none(target.GetNode(), TypeName(typeid(target)), {});
  target.BindFields(none);
  none.ReportBound();
}
