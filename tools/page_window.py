"""FormTarvel as HTML, written from the control table at build time, so that the page's first frame
holds the whole window without a script: the elements, attributes and inline styles page.js would
otherwise make, in the table's tab order (which is then Tab's and the screen readers' order).

Each text box lies inside the element of the frame whose caption names it, at its place in the window
all the same, so that a phone's layout can move the two as one tile. The phone's layout also sets each
input beside what its change writes, shows or hides (the table's "results" and "labels", which the core
gives): those tiles carry the input's name (data-group) and their place in its group (the CSS order,
which the desktop's absolute places ignore). The table's facts that page.css needs are written into it
here too (window_style)."""
import html
import re


def attribute(text):
    return html.escape(str(text), quote=True)


def px(value, table):
    return f"min({value}px, 100vw * {value} / {table['width']})"  # see page.css


def window_style(css, table):
    """page.css with the control table's facts written in where it names them between at-signs."""
    facts = {"WINDOW_WIDTH": str(table["width"]),  # what the window's lengths are scaled by
             "NARROWER_THAN_WINDOW": f"{table['width'] - 1}.98px"}  # where the phone's layout begins
    named = set(re.findall(r"@([A-Z_]+)@", css))
    if named != set(facts):
        raise ValueError(f"page.css names {sorted(named)}, where the table gives {sorted(facts)}")
    return re.sub(r"@([A-Z_]+)@", lambda mark: facts[mark.group(1)], css)


def style(pairs):
    # A length in min() is written in plain pixels first, for engines without min() (Chrome before 79,
    # Firefox before 75), which keep the first.
    def declarations(name, value):
        plain = re.match(r"min\((\d+px),", str(value))
        return f"{name}: {plain.group(1)}; {name}: {value};" if plain else f"{name}: {value};"
    return " ".join(declarations(name, value) for name, value in pairs)


def element_html(control, table, place, label_of_frame, children):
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
                       # The pad the core names: digits, the decimal pad (page.js types its comma as the
                       # point); the results raise no keyboard when tapped, and stay selectable for copying.
                       ("inputmode", control["keypad"]),
                       # Named, Android sends Enter instead of moving the focus; "enter", as Enter goes
                       # by the window's own cycle, which may stay in the box.
                       ("enterkeyhint", "enter")]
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
        if place["holds_box"]:
            classes.append("tile")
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
    if place["group"]:
        classes.append("entry" if place["entry"] else "driven")
        attributes.append(("data-group", place["group"]))
    attributes += [("class", " ".join(classes)), ("data-font", control["font"])]  # the phone sizes each font in rem
    styles += [("font-size", px(font["px"], table)), ("font-weight", "700" if font["bold"] else "400"),
               ("left", px(place["left"], table)), ("top", px(place["top"], table)),
               ("width", px(control["width"], table)), ("height", px(control["height"], table)),
               ("z-index", place["z"])]
    if place["order"] is not None:
        styles.append(("order", place["order"]))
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
    by_name = {c["name"]: c for c in controls}

    def corner(name):  # in the window
        control = by_name[name]
        outer = corner(control["container"]) if control["container"] else (0, 0)
        return outer[0] + control["left"], outer[1] + control["top"]

    # A box goes into its frame's element; everything else into its container's.
    parent = {c["name"]: c["frame"] if c["kind"] == "TextBox" else c["container"] for c in controls}
    box_in = {c["frame"]: c for c in controls if c["kind"] == "TextBox"}
    # Each input's group: its frame, then the frames of its results, then its labels. A label that
    # several inputs show (Label3, the range checks) goes with the last of them, the one with room for it.
    group_of, order = {}, {}
    inputs = sorted((c for c in controls if c["input"]), key=lambda c: c["tabIndex"])
    for number, entry in enumerate(inputs, start=1):
        members = [entry["frame"]] + [by_name[name]["frame"] for name in entry["results"]] + entry["labels"]
        for position, name in enumerate(members):
            group_of[name] = entry["name"]
            order[name] = 100 * number + position
    places = {}
    for row, control in enumerate(controls):
        name = control["name"]
        left, top = corner(name)
        outer = corner(parent[name]) if parent[name] else (0, 0)
        places[name] = {"left": left - outer[0], "top": top - outer[1],
                        "z": len(controls) - row,  # earlier rows lie above later ones, within any element
                        "holds_box": name in box_in, "group": group_of.get(name), "order": order.get(name),
                        "entry": name in box_in and box_in[name]["input"]}
    label_of_frame = {c["name"]: c["caption"].strip() for c in controls if c["kind"] == "Frame"}

    def document_order(control):  # a frame holding a box takes the box's turn in the tab order
        holder = box_in.get(control["name"])
        return holder["tabIndex"] if holder else control["tabIndex"]

    ordered = sorted(controls, key=document_order)  # stable, as the table's ties

    def children_of(container):
        return [element_html(c, table, places[c["name"]], label_of_frame, children_of(c["name"]))
                for c in ordered if parent[c["name"]] == container]

    form_style = style([("width", px(table["width"], table)), ("height", px(table["height"], table))])
    return (f'<div id="FormTarvel" role="form" aria-label="{attribute(table["caption"])}" style="{form_style}">'
            + "".join(children_of(None)) + "</div>")
