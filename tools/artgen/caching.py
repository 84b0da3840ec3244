def build(arts):
    return []
