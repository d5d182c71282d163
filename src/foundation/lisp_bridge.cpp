/*
 * Runs AutoLISP text through the Visual LISP object and formats values for such text. The object
 * is obtained at the first evaluation and kept in `cx`, so callers need no call to
 * `KVT_VLLisp_Init` beforehand. Values go in as text from `lispNumber` and `lispString`.
 */
#include "foundation/lisp_bridge.h"

#include "foundation/configuration.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/visual_lisp.h"

namespace vexa {

bool KVT_VLLisp_Init(Context& cx)
{
    // A call before `AcadApp` is there does not count as a failure, so a later one still tries.
    // Releasing the object does not reset the failure mark.
    if (cx.AcadApp && !cx.VLLispObject && !cx.VLLispFailed) {
        cx.VLLispObject = cx.GetInterfaceObject<VLApplication>(Config_GetVLApplicationProgID());
        cx.VLLispFailed = !cx.VLLispObject;
    }
    return cx.VLLispObject != nullptr;
}

void KVT_VLLisp_Release(Context& cx)
{
    cx.VLLispObject.reset();
}

Variant Acad_EvalLisp(Context& cx, std::string_view text)
{
    Variant value;
    if (KVT_VLLisp_Init(cx))
        attempt([&] { value = cx.VLLispObject->eval(*cx.VLLispObject->read(text)); });
    return value;
}

std::vector<double> evalNumbers(Context& cx, std::string_view text)
{
    std::vector<double> numbers;
    for (const std::string& field : split(textOf(Acad_EvalLisp(cx, text)), ";"))
        if (!field.empty())
            numbers.push_back(leadingNumber(field));
    return numbers;
}

std::string lispNumber(double value)
{
    return numberText(value, DecimalMark::Point);
}

std::string lispString(std::string_view text)
{
    std::string literal = "\"";
    for (const char c : text) {
        // The backslash goes before all four characters; line breaks then continue as the letters
        // r and n. The text C:\a becomes "C:\\a".
        if (c == '"' || c == '\\' || c == '\r' || c == '\n')
            literal += '\\';
        literal += c == '\r' ? 'r' : c == '\n' ? 'n' : c;
    }
    return literal + '"';
}

} // namespace vexa
