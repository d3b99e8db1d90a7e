"""FormTarvel as HTML, written from the control table at build time, so that the page's first frame
holds the whole window without a script: the elements, attributes and inline styles page.js would
otherwise make, in the table's tab order (which is then Tab's and the screen readers' order)."""
import html


def attribute(text):
    return html.escape(str(text), quote=True)


def px(value):
    return f"min({value}px, 100vw * {value} / var(--window-width, 482))"  # see page.css


def style(pairs):
    return " ".join(f"{name}: {value};" for name, value in pairs)


def element_html(control, table, z_index, label_of_frame, children):
    kind = control["kind"]
    font = table["fonts"][control["font"]]
    attributes = [("id", control["name"])]
    styles = []
    classes = ["control", kind.lower()]
    text = ""
    if kind == "TextBox":
        tag = "input"
        attributes += [("type", "text"), ("autocomplete", "off"), ("spellcheck", "false"), ("autocorrect", "off"),
                       ("autocapitalize", "off"),
                       # The inputs ask for the decimal pad (page.js types its comma as the point); the
                       # results raise no keyboard when tapped, and stay selectable for copying.
                       ("inputmode", "decimal" if control["input"] else "none"),
                       ("enterkeyhint", "next")]  # named, Android sends Enter instead of moving the focus
        if control["maxLength"] > 0:
            attributes.append(("maxlength", control["maxLength"]))
        if control["readOnly"]:
            attributes.append(("readonly", None))
        # The table's tab stops; results take the focus from a click only.
        attributes.append(("tabindex", 0 if control["tabStop"] else -1))
        # Screen readers say what a box holds: its frame's caption; the tooltip is its description.
        attributes.append(("aria-label", label_of_frame[control["frame"]]))
        styles.append(("text-align", control["align"]))
        classes.insert(0, "valign-" + control["valign"])
    elif kind == "Frame":
        tag = "div"
        attributes += [("role", "group"), ("aria-label", control["caption"].strip())]
        colour = control["colour"]
        text = (f'<span class="caption" aria-hidden="true" style="color: {attribute(table["colours"][colour])};" '
                f'data-colour="{attribute(colour)}">{html.escape(control["caption"], quote=False)}</span>')
    elif kind == "Label":
        tag = "div"
        text = html.escape(control["caption"], quote=False)
        styles += [("text-align", control["align"]), ("color", table["colours"][control["colour"]])]
        attributes.append(("data-colour", control["colour"]))
        if control["hidden"]:
            attributes.append(("aria-live", "polite"))
    elif kind == "Button":
        tag = "button"
        text = html.escape(control["caption"], quote=False)
        # The hidden default button answers Enter only: no tab stop in the table, screen readers never see it.
        attributes += [("type", "button"), ("tabindex", 0 if control["tabStop"] else -1), ("aria-hidden", "true")]
    else:
        raise ValueError(f"{control['name']}: no element for a {kind}")
    attributes += [("class", " ".join(classes)), ("data-font", control["font"])]  # the phone sizes each font in rem
    styles += [("font-size", px(font["px"])), ("font-weight", "700" if font["bold"] else "400"),
               ("left", px(control["left"])), ("top", px(control["top"])), ("width", px(control["width"])),
               ("height", px(control["height"])), ("z-index", z_index)]
    attributes.append(("style", style(styles)))
    if control.get("tooltip"):
        attributes.append(("title", control["tooltip"]))
    if control["hidden"]:
        attributes.append(("hidden", None))
    opening = "<" + tag + "".join(f" {name}" if value is None else f' {name}="{attribute(value)}"'
                                  for name, value in attributes) + ">"
    if tag == "input":
        return opening
    return opening + text + "".join(children) + f"</{tag}>"


def window_html(table):
    controls = table["controls"]
    z_index = {}
    rows = {}  # container -> rows placed in it so far; earlier rows lie above
    for control in controls:
        row = rows.get(control["container"], 0)
        rows[control["container"]] = row + 1
        z_index[control["name"]] = len(controls) - row
    label_of_frame = {c["name"]: c["caption"].strip() for c in controls if c["kind"] == "Frame"}
    ordered = sorted(controls, key=lambda control: control["tabIndex"])  # stable, as the table's ties

    def children_of(container):
        return [element_html(c, table, z_index[c["name"]], label_of_frame, children_of(c["name"]))
                for c in ordered if c["container"] == container]

    form_style = style([("width", px(table["width"])), ("height", px(table["height"]))])
    return (f'<div id="FormTarvel" role="form" aria-label="{attribute(table["caption"])}" style="{form_style}">'
            + "".join(children_of(None)) + "</div>")
