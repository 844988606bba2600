-- Items out of stock across the company or a department (with its sub-departments): items kept at some
-- location of the scope whose stock there adds up to nothing or less. Parameters: :strcategory (comma-joined
-- category ids, empty for all), :intdeptID (0 = whole company).
-- Each item's stock is summed from its own rows of the bin stock tables (through their item indexes), so
-- the report reads the stock of the items it tests and never totals every location's stock of every item.
WITH RECURSIVE dept(id) AS (
    SELECT DepartmentID FROM aDepartmentMaster WHERE DepartmentID = coalesce(CAST(:intdeptID AS INTEGER), 0)
    UNION SELECT d.DepartmentID FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
),
scope(everywhere) AS (SELECT CASE WHEN coalesce(CAST(:intdeptID AS INTEGER), 0) <= 0 THEN 1 ELSE 0 END),
item AS (
    SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
           i.Active, i.ReorderLevel,
           coalesce((SELECT sum(g.Stock) FROM MOiGodownBinStock g
                     WHERE g.ItemID = i.ItemID
                       AND (p.everywhere = 1 OR g.GodownID IN (SELECT o.GodownID FROM aGodown o
                                                                 WHERE o.DepartmentID IN (SELECT id FROM dept)))), 0)
         + coalesce((SELECT sum(s.Stock) FROM MOsShopBinStock s
                     WHERE s.ItemID = i.ItemID
                       AND (p.everywhere = 1 OR s.ShopID IN (SELECT o.ShopID FROM aShops o
                                                             WHERE o.DepartmentID IN (SELECT id FROM dept)))), 0)
           AS Stock
    FROM scope p
    CROSS JOIN aItem i
    JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
    WHERE (coalesce(:strcategory, '') = '' OR ',' || :strcategory || ',' LIKE '%,' || i.ItemCategoryID || ',%')
      AND (EXISTS (SELECT 1 FROM aShopItemDetail d JOIN aShops s ON s.ShopID = d.ShopID
                   WHERE d.ItemID = i.ItemID AND (p.everywhere = 1 OR s.DepartmentID IN (SELECT id FROM dept)))
           OR EXISTS (SELECT 1 FROM aGodownDetail d JOIN aGodown g ON g.GodownID = d.GodownID
                      WHERE d.ItemID = i.ItemID AND (p.everywhere = 1 OR g.DepartmentID IN (SELECT id FROM dept))))
)
SELECT ItemID, ItemCode, ItemDescription, Brand, ItemCategoryID, CategoryNameDescription, Active, ReorderLevel, Stock
FROM item
WHERE Stock <= 0
ORDER BY CategoryNameDescription, ItemCode
