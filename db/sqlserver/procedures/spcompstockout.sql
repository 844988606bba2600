-- Items out of stock across the company or a department (with its sub-departments, at most 64 levels deep),
-- on SQL Server: the rows of procedures/spcompstockout.sql. Each item's stock is summed from its own rows of
-- the bin stock tables, through their item indexes.
CREATE OR ALTER FUNCTION hqreports.spcompstockout(
    @intdeptID nvarchar(4000), @strcategory nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH dept(id, depth) AS (
    SELECT DepartmentID, 0 FROM aDepartmentMaster WHERE DepartmentID = coalesce(TRY_CAST(@intdeptID AS int), 0)
    UNION ALL
    SELECT d.DepartmentID, dept.depth + 1 FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
    WHERE dept.depth < 64
),
scope(everywhere) AS (SELECT CASE WHEN coalesce(TRY_CAST(@intdeptID AS int), 0) <= 0 THEN 1 ELSE 0 END),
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
    WHERE (coalesce(@strcategory, '') = ''
           OR ',' + @strcategory + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%')
      AND (EXISTS (SELECT 1 FROM aShopItemDetail d JOIN aShops s ON s.ShopID = d.ShopID
                   WHERE d.ItemID = i.ItemID AND (p.everywhere = 1 OR s.DepartmentID IN (SELECT id FROM dept)))
           OR EXISTS (SELECT 1 FROM aGodownDetail d JOIN aGodown g ON g.GodownID = d.GodownID
                      WHERE d.ItemID = i.ItemID AND (p.everywhere = 1 OR g.DepartmentID IN (SELECT id FROM dept))))
)
SELECT ItemID, ItemCode, ItemDescription, Brand, ItemCategoryID, CategoryNameDescription, Active, ReorderLevel, Stock
FROM item
WHERE Stock <= 0;
GO
