#!/usr/bin/env python3
"""Every shipped picture is composed from an icon the icon table names (tools/picture-icons.json),
but for the few that are plain shapes by design: the lobby's flat panels (stretched behind rows
and cards), the match's white shapes the sprite renderers tint (the heroes' bodies, walls, the
aiming arrow, its ring and gauge) and its frames, and the empty slot of a power. On the board,
every map object and the loot show a picture, but the walls, the river, the lanes' strips and
the bushes' shadows. A picture
drawn by hand again (a disc, a letter tag) fails here, with its name. Reads the tools and the
files only: it needs neither the icon library nor librsvg.
Usage: pictures-from-the-table.py ROOT"""
import json
import os
import runpy
import sys

# The pictures that are shapes, not things: each tool's own list must stay within these.
LOBBY_PANELS = {"top_first", "top_second", "top_third", "top_own", "top_other", "card_hero",
                "card_item", "card_empty", "card_legendary", "card_hidden",
                "card_hidden_legendary"}
MATCH_SHAPES = {"disc", "square", "arrow", "double_arrow", "ring", "gauge", "frame",
                "octopus_frame", "rainbow", "cup", "level_up",
                # a boost bumper's level: chevrons in a ring, like the level-up's
                "bumper_1", "bumper_2", "bumper_3",
                # a bought deck power's tick
                "check_mark"}
SERVER_SHAPES = {("entity/icon", "placeholder_no_item.png")}
# The board's objects that are plain shapes by design: the walls, the river, the slider lanes'
# strips and the shadows under the bushes.
BOARD_SHAPES = {"Border_Left", "Border_Right", "Border_Top", "Border_Bottom", "River", "Lane",
                "Shadow"}
PLAIN = {"pictures/match/" + name for name in ("disc", "ring", "square")}
# The loot a camp drops: its picture on the board.
LOOT = ("prefab_ResourceCoinGold", "prefab_ResourceTimer", "prefab_ResourceStar")


def sprite_renderers(node, path=""):
    """(path, texture or None) of every SpriteRenderer under a scene or template node."""
    if isinstance(node, list):
        for child in node:
            yield from sprite_renderers(child, path)
        return
    if not isinstance(node, dict):
        return
    if "name" in node:
        path = path + "/" + node["name"]
    components = node.get("components")
    for component in components if isinstance(components, list) else ():
        if component.get("type") == "SpriteRenderer":
            sprite = component.get("fields", {}).get("sprite")
            yield path, sprite.get("texture") if isinstance(sprite, dict) else None
    for key, value in node.items():
        if key != "components":
            yield from sprite_renderers(value, path)


def board_failures(root):
    """The map's objects and the loot that show a plain shape where a thing stands."""
    failures = []
    with open(os.path.join(root, "assets", "scenes", "Game.json"), encoding="utf-8") as f:
        scene = json.load(f)
    shown = [(path, texture) for path, texture in sprite_renderers(scene)
             if "/Map_Elements/" in path]
    for name in LOOT:
        with open(os.path.join(root, "assets", "templates", "pools", name + ".json"),
                  encoding="utf-8") as f:
            shown += list(sprite_renderers(json.load(f)))
    for path, texture in shown:
        if path.rsplit("/", 1)[1] in BOARD_SHAPES:
            continue
        if texture is None or texture in PLAIN:
            failures.append("%s shows %s, not a picture" % (path, texture or "a bare square"))
    # A jungle camp shows its picture, not a word: its only text is its name label under it.
    with open(os.path.join(root, "assets", "templates", "match", "Jungle.json"),
              encoding="utf-8") as f:
        camp = json.load(f)["root"]
    children = camp.get("children", [])
    name_anchor = [c for c in children if c.get("name") == "NameAnchor"]
    pictured = [c for c in children if c.get("name") != "NameAnchor"]
    if ('"type": "Text"' in json.dumps([camp.get("components", []), pictured]) or
            '"sprite": "pictures/match/camp"' not in json.dumps(pictured)):
        failures.append("match/Jungle: the camp shows no camp picture (a word in its place)")
    if name_anchor and '"keyText": "_LBL_JUNGLE_CAMP"' not in json.dumps(name_anchor):
        failures.append("match/Jungle: the camp's name label is not its name")
    return failures


def shipped(folder, extensions=(".png", ".jpg")):
    out = set()
    for base, _, files in os.walk(folder):
        for name in files:
            if name.endswith(extensions):
                out.add(os.path.relpath(os.path.join(base, name), folder))
    return out


def main():
    root = sys.argv[1]
    tools = os.path.join(root, "tools")
    sys.path.insert(0, tools)
    with open(os.path.join(tools, "picture-icons.json"), encoding="utf-8") as f:
        icons = json.load(f)
    failures = []

    lobby_tool = runpy.run_path(os.path.join(tools, "make-lobby-pictures.py"))
    panels = set(lobby_tool.get("panels", dict)())
    if panels - LOBBY_PANELS:
        failures.append("the lobby tool draws shapes that are not panels: %s" %
                        sorted(panels - LOBBY_PANELS))
    for path in sorted(shipped(os.path.join(root, "assets", "pictures", "lobby"))):
        name = path[:-4]
        if name not in icons["lobby"] and name not in LOBBY_PANELS:
            failures.append("assets/pictures/lobby/%s: no icon in the table's \"lobby\"" % path)

    match_tool = runpy.run_path(os.path.join(tools, "make-match-pictures.py"))
    shapes = set(match_tool["PICTURES"])
    if shapes - MATCH_SHAPES:
        failures.append("the match tool draws more plain shapes: %s" % sorted(shapes - MATCH_SHAPES))
    structures = icons["structures"]
    for path in sorted(shipped(os.path.join(root, "assets", "pictures", "match"))):
        name = path[:-4]
        kind = name.rsplit("_", 1)[0] if name.endswith(("_red", "_blue")) else name
        tables = ("structures", "buffs", "disguises", "markers", "tutorial")
        if (not any(kind in icons[table] or name in icons[table] for table in tables) and
                name not in MATCH_SHAPES):
            failures.append("assets/pictures/match/%s: no icon in the table's %s" %
                            (path, ", ".join('"%s"' % table for table in tables)))

    server_tool = runpy.run_path(os.path.join(tools, "make-pictures.py"))
    content = os.path.join(root, "content")
    pictures = server_tool["picture_list"](content, icons)
    listed = {os.path.join(*category.split("/"), name) for category, name in pictures}
    for path in sorted(shipped(os.path.join(content, "pictures")) - listed):
        failures.append("content/pictures/%s: shipped but drawn by no tool" % path)
    for category, name in pictures:
        entry = server_tool["table_entry"](category, name, icons)
        if entry is None and (category, name) not in SERVER_SHAPES:
            failures.append("content/pictures/%s/%s: drawn without an icon of the table" %
                            (category, name))
        elif entry is not None and entry[1] not in icons.get(entry[0], {}):
            failures.append("content/pictures/%s/%s: no icon for %r in the table's %r" %
                            (category, name, entry[1], entry[0]))

    failures += board_failures(root)
    if failures:
        sys.exit("\n".join(failures))
    print("every shipped picture but the plain shapes is composed from the icon table")


if __name__ == "__main__":
    main()
